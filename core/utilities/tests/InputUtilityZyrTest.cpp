// Pointer position (touch before mouse), event-trigger wiring and toggle switching.
#include "core/utilities/InputUtilityZyr.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Toggle.h"

namespace {

// Runs the pointer and UI helpers inside the engine's test fixture, where Step moves scripted
// input on, Make supplies scene objects, and lambdas record what the wired callbacks receive.
class InputUtilityZyrTest : public engine::testing::EngineTest {};

TEST_F(InputUtilityZyrTest, FirstTouchBeforeMouse) {
  // The first argument orders the scripted input by step: the press given for 2 does not show
  // after one Step, so the position is still (10, 20).
  input().MouseMoveAt(1, engine::Vector2(10, 20));
  input().PressAt(2, engine::Vector2(30, 40));
  Step();
  EXPECT_EQ(CrossMobileInputUtilityZyr::GetFirstMouseTouchPosition(), engine::Vector3(10, 20, 0));
  Step();
  EXPECT_EQ(CrossMobileInputUtilityZyr::GetFirstMouseTouchPosition(), engine::Vector3(30, 40, 0));
}

TEST_F(InputUtilityZyrTest, PointerDownEntriesAddUp) {
  engine::GameObject* button = Make("Button");
  int downs = 0;
  // The callbacks add 1 and 10, so a total of 11 shows that one event reached both. They share a
  // single trigger component with two entries.
  UIUtilityZyr::OnButtonDown(button->transform(), [&] { ++downs; });
  UIUtilityZyr::AddTriggerEventPointerDown(button->transform(), [&] { downs += 10; });
  auto* trigger = button->GetComponent<engine::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(button->GetComponents<engine::EventTrigger>().size(), 1u);
  EXPECT_EQ(trigger->triggers.size(), 2u);
  engine::PointerEventData data;
  trigger->OnPointerDown(data);
  EXPECT_EQ(downs, 11);
  engine::BaseEventData* seen = nullptr;
  UIUtilityZyr::AddEventType(trigger, engine::EventTriggerType::PointerUp, [&](engine::BaseEventData* d) { seen = d; });
  trigger->OnPointerUp(data);
  EXPECT_EQ(seen, &data);
}

TEST_F(InputUtilityZyrTest, SwitchFlipsThroughTheSetter) {
  auto* toggle = Make("Toggle")->AddComponent<engine::Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
  // Reading the start value keeps the test independent of the toggle's default.
  const bool start = toggle->isOn();
  UIUtilityZyr::Switch(toggle);
  UIUtilityZyr::Switch(toggle);
  EXPECT_EQ(changes, (std::vector<bool>{!start, start}));
}

}  // namespace
