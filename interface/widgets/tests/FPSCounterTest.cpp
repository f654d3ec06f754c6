// The frame-rate counter (rates, pauses), the coloured display and its key, and the debug label.
#include "interface/widgets/FPSCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiRecorder.h"
#include "engine/ui/Text.h"
#include "interface/widgets/FPSDisplayGUI.h"
#include "interface/widgets/FPSDisplayUI.h"

namespace {

class FPSCounterTest : public engine::testing::EngineTest {
 protected:
  struct Display {
    FPSCounter* counter;
    FPSDisplayUI* display;
    engine::Canvas* canvas;
    engine::Text* text;
  };
  Display MakeDisplay() {
    engine::GameObject* go = Make("FPS");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* text = Make("Label", go->transform())->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<FPSCounter>();
    auto* display = go->AddComponent<FPSDisplayUI>();
    display->Canvas = engine::Ref<engine::Canvas>(canvas);
    display->Text = engine::Ref<engine::Text>(text);
    return {counter, display, canvas, text};
  }
};

TEST_F(FPSCounterTest, TheRateIsRealFramesPerSecondAndAPauseReadsZero) {
  struct Case {
    float timeScale;
    float dt;
    float fps;
  };
  const Case cases[] = {
      {1.0f, 1.0f / 60.0f, 60.0f},
      {0.5f, 1.0f / 60.0f, 60.0f},  // the time scale divided by the scaled frame time
      {1.0f, 1.0f / 30.0f, 30.0f},
      {0.0f, 1.0f / 60.0f, 0.0f},  // paused: 0 at the next interval, never NaN or frozen
  };
  for (const Case& c : cases) {
    auto* counter = Make("Counter")->AddComponent<FPSCounter>();
    StepFrames(40);  // a first measurement at full speed
    engine::Time::set_timeScale(c.timeScale);
    StepSeconds(1.1f, c.dt);  // two whole intervals on the case's clock
    EXPECT_FALSE(std::isnan(counter->FPS));
    EXPECT_NEAR(counter->FPS, c.fps, 0.01f) << "scale " << c.timeScale << " dt " << c.dt;
    engine::Time::set_timeScale(1.0f);
  }
}

TEST_F(FPSCounterTest, ColoursHaveExclusiveThresholds) {
  auto* display = Make("FPS")->AddComponent<FPSDisplayUI>();
  struct Case {
    float fps;
    engine::Color color;
  };
  const Case cases[] = {
      {59.01f, display->GreenColor},
      {59.0f, display->YellowColor},
      {30.01f, display->YellowColor},
      {30.0f, display->RedColor},
  };
  for (const Case& c : cases) EXPECT_EQ(display->ColorFor(c.fps), c.color) << c.fps;
}

TEST_F(FPSCounterTest, TheShownTextFollowsTheMeasurementsInItsFormatAndColour) {
  Display d = MakeDisplay();
  StepFrames(31);  // the first measurement after half a second
  EXPECT_EQ(d.text->text(), "60.00");
  EXPECT_EQ(d.text->color(), d.display->GreenColor);
  StepSeconds(1.1f, 1.0f / 40.0f);  // a whole interval at the new rate
  EXPECT_EQ(d.text->text(), "40.00");
  EXPECT_EQ(d.text->color(), d.display->YellowColor);
}

TEST_F(FPSCounterTest, WhileHiddenTheTextIsLeftAlone) {
  Display d = MakeDisplay();
  d.canvas->set_enabled(false);
  StepFrames(61);
  EXPECT_GT(d.counter->FPS, 0.0f);
  EXPECT_EQ(d.text->text(), "");
}

TEST_F(FPSCounterTest, F12FlipsTheCounterAndTheDisplayFollowsIt) {
  Display d = MakeDisplay();
  StepFrames(31);
  ASSERT_EQ(d.text->text(), "60.00");

  input().KeyDown(engine::KeyCode::F12);  // hides both
  Step();
  input().KeyUp(engine::KeyCode::F12);
  EXPECT_FALSE(d.counter->enabled());
  EXPECT_FALSE(d.canvas->enabled());
  StepSeconds(1.0f, 1.0f / 30.0f);
  EXPECT_EQ(d.text->text(), "60.00");

  input().KeyDown(engine::KeyCode::F12);  // shows both again
  Step(1.0f / 30.0f);
  input().KeyUp(engine::KeyCode::F12);
  EXPECT_TRUE(d.counter->enabled());
  EXPECT_TRUE(d.canvas->enabled());
  // The text changes with the counter's next measurement, not before.
  const float shown = d.counter->FPS;
  int frames = 0;
  while (d.counter->FPS == shown && frames < 60) {
    EXPECT_EQ(d.text->text(), "60.00");
    Step(1.0f / 30.0f);
    ++frames;
  }
  EXPECT_NE(d.counter->FPS, shown);
  EXPECT_EQ(d.text->text(), engine::FormatNumber(d.counter->FPS, "0.00"));

  d.counter->set_enabled(false);  // with the counter off, whatever the display: both come on
  d.canvas->set_enabled(true);
  input().KeyDown(engine::KeyCode::F12);
  Step();
  EXPECT_TRUE(d.counter->enabled());
  EXPECT_TRUE(d.canvas->enabled());
  EXPECT_EQ(Problems(), "");
}

TEST_F(FPSCounterTest, ADisplayWithoutCounterReportsOnce) {
  auto* display = Make("Bare")->AddComponent<FPSDisplayUI>();
  display->Canvas = engine::Ref<engine::Canvas>(display->gameObject()->AddComponent<engine::Canvas>());
  StepFrames(3);
  EXPECT_EQ(Problems(), "FPSDisplayUI - no FPSCounter on Bare; nothing to show\n");
}

TEST_F(FPSCounterTest, TheDebugLabelShowsTimeAndRateAtTheTopLeft) {
  engine::Screen::SetResolution(1080, 1920);
  auto* gui = Make("FPS GUI")->AddComponent<FPSDisplayGUI>();
  gui->deltaTime = 0.016667f;
  Step(0.016667f);  // the smoothing keeps a steady frame time
  const engine::GuiItem* label = engine::GuiRecorder::Find("16.7ms 60fps");
  ASSERT_NE(label, nullptr) << engine::GuiRecorder::Labels().size();
  EXPECT_EQ(label->rect, engine::Rect(0, 0, 1080, 38));  // 2 × 1920 / 100 in whole pixels
  EXPECT_EQ(label->style.fontSize, 38);
  EXPECT_EQ(label->style.alignment, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(label->style.textColor, engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(gui->gameObject()->scene()->isPersistent());  // survives scene loads once it began

  gui->deltaTime = 0.0f;
  EXPECT_EQ(gui->LabelText(), "0.0ms 0fps");
}

}  // namespace
