// ProgressView: the percentage label and which of the pair shows it, the bar's range reset,
// instant, eased and stepped drawing, and a scene without a controller.
#include "interface/progression/ProgressView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "interface/progression/ProgressController.h"
#include "interface/progression/tests/ProgressTestSupport.h"

namespace {

using progress_testing::Num;

// Draws a controller's progress on a real slider and two labels, and reads back what they show
// after direct calls, events and counted frames. Build wires the view and runs one frame so that
// it has started before a test sets a value. From then on the controller's events drive the view:
// without smoothing a set is drawn inside the event, while with smoothing it only moves the target
// and the following frames move the bar. Instant updates skip the easing in both modes.
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so frame sums are exact

class ProgressViewTest : public engine::testing::EngineTest {
 protected:
  // A controller, a view with a bar and both labels, started.
  void Build(bool smoothed = false, bool delta = false) {
    progress = Make("Progress")->AddComponent<ProgressController>();
    // Lets the tests set a smaller value after a larger one; otherwise the controller would ignore
    // the step from 0.5 down to 0.4.
    progress->CanReduceValue = true;
    engine::GameObject* go = Make("ProgressView");
    slider = Make("Slider", go->transform())->AddComponent<engine::Slider>();
    plain = Make("Plain", go->transform())->AddComponent<engine::Text>();
    rich = Make("Rich", go->transform())->AddComponent<engine::RichText>();
    view = go->AddComponent<ProgressView>();
    // References and mode flags are in place before the frame below, because the view starts in
    // it.
    view->ProgressSlider = engine::Ref<engine::Slider>(slider);
    view->ProgressText = engine::Ref<engine::Text>(plain);
    view->ProgressText_Glyphon = engine::Ref<engine::RichText>(rich);
    view->UseSmoothedProgressDisplay = smoothed;
    view->UseDeltaUpdatePerFrame = delta;
    Step(kFrame);  // Start
  }
  // The bar's value after each of `frames` frames, space-separated.
  std::string BarOverFrames(int frames, float dt = kFrame) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
      Step(dt);
      out += (out.empty() ? "" : " ") + Num(slider->value());
    }
    return out;
  }

  ProgressController* progress = nullptr;
  ProgressView* view = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* plain = nullptr;
  engine::RichText* rich = nullptr;
};

struct LabelCase {
  const char* name;
  float value;
  // Set says whether the view keeps its reference, active whether the label's object is switched
  // on. The label objects exist in either case, so the text of an unreferenced label can still be
  // checked.
  bool plainSet, plainActive, richSet, richActive;
  const char* plainText;
  const char* richText;
};

const LabelCase kLabelCases[] = {
    {"0.999 is floored to 99%", 0.999f, true, true, true, true, "99%", ""},
    {"1 reads 100%", 1.0f, true, true, true, true, "100%", ""},
    {"0 reads 0%", 0.0f, true, true, false, false, "0%", ""},
    {"the plain label inactive: the rich one shows it", 0.5f, true, false, true, true, "", "50%"},
    {"no plain label: the rich one shows it", 0.25f, false, false, true, true, "", "25%"},
    {"both inactive: neither shows it", 0.5f, true, false, true, false, "", ""},
};

TEST_F(ProgressViewTest, LabelShowsTheFlooredPercentageOnTheFirstActiveOfThePair) {
  for (const LabelCase& c : kLabelCases) {
    SCOPED_TRACE(c.name);
    Restart();
    Build();
    // The row's state is applied after the view has started, so the choice of label has to be made
    // at each update. The empty texts expected in the table also show that starting wrote nothing
    // into the labels.
    plain->gameObject()->SetActive(c.plainActive);
    rich->gameObject()->SetActive(c.richActive);
    if (!c.plainSet) view->ProgressText = engine::Ref<engine::Text>();
    if (!c.richSet) view->ProgressText_Glyphon = engine::Ref<engine::RichText>();
    view->UpdateProgressUI(c.value);
    EXPECT_EQ(Num(slider->value()), Num(c.value));
    EXPECT_EQ(plain->text(), c.plainText);
    EXPECT_EQ(rich->text(), c.richText);
  }
}

// The value 3 is above zero and leaves the custom range of 2 to 5 alone. The reset sends 0, which
// lies outside that range, so the view goes back to 0 to 1 and then shows 0.
TEST_F(ProgressViewTest, ValueAtOrBelowZeroResetsTheBarsRange) {
  Build();
  slider->set_minValue(2.0f);
  slider->set_maxValue(5.0f);
  progress->SetProgress(3.0f);
  EXPECT_EQ(Num(slider->minValue()), "2");
  EXPECT_EQ(Num(slider->value()), "3");
  progress->ResetProgress();
  EXPECT_EQ(Num(slider->minValue()), "0");
  EXPECT_EQ(Num(slider->maxValue()), "1");
  EXPECT_EQ(Num(slider->value()), "0");
  EXPECT_EQ(plain->text(), "0%");
}

TEST_F(ProgressViewTest, WithoutSmoothingEverySetIsDrawnAtOnce) {
  Build();
  // No frame runs between this set and the checks, so the drawing has to happen within the event.
  progress->SetProgress(0.4f);
  EXPECT_EQ(Num(slider->value()), "0.4");
  EXPECT_EQ(plain->text(), "40%");
}

// Every frame covers the same share of the distance left, so the steps shrink: 0.8·5/64 = 0.0625,
// then 0.7375·5/64 ≈ 0.0576, which gives 0.1201.
TEST_F(ProgressViewTest, EasedBarMovesBySpeedTimesFrameTimeAndJumpsOnInstantUpdates) {
  Build(true);
  progress->SetProgress(0.8f);
  EXPECT_EQ(Num(slider->value()), "0");  // the target only
  // Factor 5/64 per frame: 0.8·(1 − (59/64)^n).
  EXPECT_EQ(BarOverFrames(3), "0.0625 0.1201 0.1732");
  // A frame of 0.2 s gives the factor 1: exactly on the target, then nothing moves.
  EXPECT_EQ(BarOverFrames(2, 0.2f), "0.8 0.8");
  // The label floors, so the bar has to end on the target itself; stopping at 0.7999 would read
  // 79%.
  EXPECT_EQ(plain->text(), "80%");
  // Instant updates jump also in smoothed mode (the level's start, win and loss).
  progress->OnInstantlyUpdateProgress.Invoke(0.3f);
  EXPECT_EQ(Num(slider->value()), "0.3");
}

TEST_F(ProgressViewTest, SteppedBarMovesAtLerpSpeedUnitsPerSecondAndStopsOnTheTarget) {
  Build(true, true);
  // After six full steps the bar is at 0.46875 and only 0.03125 is left, less than one step.
  progress->SetProgress(0.5f);
  // 5 units per second: 5/64 = 0.078125 per frame, the seventh step shortened to land on 0.5.
  EXPECT_EQ(BarOverFrames(8), "0.0781 0.1563 0.2344 0.3125 0.3906 0.4688 0.5 0.5");
  EXPECT_EQ(plain->text(), "50%");
  progress->SetProgress(0.4f);  // downwards too
  // 0.5 − 0.078125 = 0.421875; the remaining 0.021875 is less than a step, so the second frame
  // lands on 0.4.
  EXPECT_EQ(BarOverFrames(2), "0.4219 0.4");
}

TEST_F(ProgressViewTest, SmoothedBarStandsStillWhileTheTimeScaleIsZero) {
  Build(true, true);
  engine::Time::set_timeScale(0.0f);
  progress->SetProgress(0.5f);
  EXPECT_EQ(BarOverFrames(3), "0 0 0");
  engine::Time::set_timeScale(1.0f);
  // The bar moves by one ordinary step: the frames that passed at time scale zero are not made up
  // for.
  EXPECT_EQ(BarOverFrames(1), "0.0781");
}

// The missing controller is an accepted setup: the view switches itself off when it starts and
// logs nothing.
TEST_F(ProgressViewTest, ViewWithoutControllerDisablesItself) {
  engine::GameObject* go = Make("ProgressView");
  auto* bar = go->AddComponent<engine::Slider>();
  auto* lonely = go->AddComponent<ProgressView>();
  lonely->ProgressSlider = engine::Ref<engine::Slider>(bar);
  Step();
  EXPECT_FALSE(lonely->enabled());
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProgressViewTest, SliderActiveSwitchShowsAndHidesTheBarsObject) {
  Build();
  view->SetProgressSliderActive(false);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  view->SetProgressSliderActive(true);
  EXPECT_TRUE(slider->gameObject()->activeSelf());
}

}  // namespace
