// The immediate-mode display: OnGUI runs in the rendering step, every call is recorded,
// and scripted clicks make a button return true in the next frame only.
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/GuiRecorder.h"

namespace {

using engine::Gui;
using engine::GuiRecorder;
using engine::Rect;

// Draws a label and two buttons each frame and lets the tests read them back from the recorder. A
// test queues clicks by button text, steps a frame, and then inspects the recorded items and the
// panel's counter. "Skip" throws when clicked, which exercises the handling of a failing OnGUI.
class DebugPanel : public engine::Behaviour {
 public:
  int restarts = 0;
  void OnGUI() override {
    engine::GuiStyle big;
    big.fontSize = 40;
    // The frame count in the text makes the items of one frame distinguishable from those of the
    // next.
    Gui::Label(Rect(10, 10, 300, 50), "Level " + std::to_string(engine::Time::frameCount()), big);
    if (Gui::Button(Rect(10, 70, 200, 60), "Restart")) ++restarts;
    if (Gui::Button(Rect(10, 140, 200, 60), "Skip")) throw std::runtime_error("skip failed");
  }
};

class GuiTest : public engine::testing::EngineTest {};

TEST_F(GuiTest, RecordsEveryCallOfTheFrame) {
  Make("Panel")->AddComponent<DebugPanel>();
  Step();
  ASSERT_EQ(GuiRecorder::items().size(), 3u);
  EXPECT_EQ(GuiRecorder::Labels(), std::vector<std::string>{"Level 1"});
  EXPECT_EQ(GuiRecorder::Buttons(), (std::vector<std::string>{"Restart", "Skip"}));
  const engine::GuiItem* label = GuiRecorder::Find("Level 1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style.fontSize, 40);
  EXPECT_EQ(label->rect, Rect(10, 10, 300, 50));
  // After the second step only "Level 2" is left: the recorder keeps the items of the latest
  // frame, while `passCount` goes on counting.
  Step();
  EXPECT_EQ(GuiRecorder::Labels(), std::vector<std::string>{"Level 2"});
  EXPECT_EQ(GuiRecorder::passCount(), 2);
}

TEST_F(GuiTest, ClickByTextIsTrueInTheNextFrameOnly) {
  auto* panel = Make("Panel")->AddComponent<DebugPanel>();
  // The click is queued before the button has been drawn; it is matched by text when OnGUI runs in
  // the next step.
  GuiRecorder::Click("Restart");
  Step();
  EXPECT_EQ(panel->restarts, 1);
  EXPECT_TRUE(GuiRecorder::Find("Restart")->clicked);
  // Nothing was queued for this frame, so the button returns false and the counter stays at 1.
  Step();
  EXPECT_EQ(panel->restarts, 1);
  EXPECT_FALSE(GuiRecorder::Find("Restart")->clicked);
  EXPECT_EQ(Problems(), "");
}

TEST_F(GuiTest, ThrowingOnGUIIsLoggedAndTheFrameGoesOn) {
  auto* panel = Make("Panel")->AddComponent<DebugPanel>();
  // The clicks are queued in the opposite order to the drawing. "Restart" is drawn first, so it
  // still counts before "Skip" throws.
  GuiRecorder::Click("Skip");
  GuiRecorder::Click("Restart");
  Step();
  EXPECT_EQ(panel->restarts, 1);
  EXPECT_NE(Problems().find("skip failed"), std::string::npos);
}

TEST_F(GuiTest, OnlyEnabledBehavioursOfActiveObjectsDraw) {
  auto* panel = Make("Panel")->AddComponent<DebugPanel>();
  panel->set_enabled(false);
  Step();
  EXPECT_TRUE(GuiRecorder::items().empty());
  // Enabled again before the object is deactivated, so each condition is tested alone.
  panel->set_enabled(true);
  panel->gameObject()->SetActive(false);
  Step();
  EXPECT_TRUE(GuiRecorder::items().empty());
}

TEST_F(GuiTest, UnmatchedClickAndCallsOutsideOnGUIAreReported) {
  GuiRecorder::Click("Nowhere");
  // An unmatched click can be reported only once a frame has been drawn without such a button.
  Step();
  EXPECT_NE(Problems().find("Gui click on 'Nowhere' found no button"), std::string::npos);
  // Outside OnGUI the call draws nothing, returns false and logs a problem.
  EXPECT_FALSE(Gui::Button(Rect(0, 0, 10, 10), "Late"));
  EXPECT_NE(Problems().find("only be called from inside OnGUI"), std::string::npos);
  EXPECT_FALSE(Gui::inOnGUI());
}

}  // namespace

ENGINE_REGISTER_TYPE(DebugPanel) { type.Base<engine::Behaviour>(); }
