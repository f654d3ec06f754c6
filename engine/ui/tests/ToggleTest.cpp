// Toggles: clicks flip the state; code changes notify only on a different value.
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// Flips one toggle by taps and from code, and checks its state, its check mark and its
// notifications. The fixture puts the mark on top of the background that carries the toggle, and
// starts with the toggle on. `events` collects "on " and "off " in order, so one string comparison
// covers the number, order and values of the notifications.
class ToggleTest : public engine::testing::UiTest {
 protected:
  ToggleTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Sound", canvas->transform(), Vector2(540, 960), Vector2(100, 100));
    check = MakeImage("Check", background->transform(), Vector2(540, 960), Vector2(60, 60));
    // The mark covers the middle of the background, so it must not take the taps meant for the
    // toggle.
    check->set_raycastTarget(false);
    toggle = background->gameObject()->AddComponent<engine::Toggle>();
    toggle->set_graphic(check);
    toggle->onValueChanged.AddListener([this](bool v) { events += v ? "on " : "off "; });
  }
  engine::Image* check;
  engine::Toggle* toggle;
  std::string events;
};

TEST_F(ToggleTest, ClickFlipsAndNotifies) {
  EXPECT_TRUE(toggle->isOn());
  Tap(Vector2(540, 960));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FLOAT_EQ(check->tint().a, 0);  // the check mark fades out
  Tap(Vector2(540, 960));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FLOAT_EQ(check->tint().a, 1);
  EXPECT_EQ(events, "off on ");
}

TEST_F(ToggleTest, CodeChangesNotifyOnlyWhenTheValueChanges) {
  struct Step {
    bool notify;
    bool value;
  };
  // Starting from on, the steps give: no change, "off ", no change, a silent on, no change, "off
  // ". The silent step leaves no "on " in the record, yet it is what makes the last step a change.
  const Step steps[] = {{true, true},  {true, false}, {true, false},
                        {false, true}, {true, true},  {true, false}};
  for (const auto& s : steps) {
    if (s.notify)
      toggle->set_isOn(s.value);
    else
      toggle->SetIsOnWithoutNotify(s.value);
  }
  EXPECT_EQ(events, "off off ");
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(ToggleTest, ListenerSeesTheNewStateAndVisuals) {
  // Both start values differ from the expected ones, so the checks fail if the listener does not
  // run.
  bool seenState = true;
  float seenAlpha = -1;
  toggle->onValueChanged.AddListener([&](bool) {
    seenState = toggle->isOn();
    seenAlpha = check->tint().a;
  });
  toggle->set_isOn(false);
  EXPECT_FALSE(seenState);
  EXPECT_FLOAT_EQ(seenAlpha, 0);
}

}  // namespace
