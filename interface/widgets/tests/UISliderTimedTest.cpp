// The timed slider: value mode at a speed, time mode, a second call mid-move, the instant
// form and the speed's floor, stepped in scaled time.
#include "interface/widgets/UISliderTimed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

class UISliderTimedTest : public engine::testing::UiTest {
 public:
  engine::Slider* slider = nullptr;
  UISliderTimed* timed = nullptr;
  UISliderTimedTest() {
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Slider", canvas->transform(), Vector2(540, 960), Vector2(1000, 40));
    slider = background->gameObject()->AddComponent<engine::Slider>();
    timed = background->gameObject()->AddComponent<UISliderTimed>();
  }
  // `count` frames of `dt` unscaled seconds, the value after each with 4 decimals.
  std::string Frames(float dt, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      Step(dt);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(slider->value()));
      out += std::string(i ? " " : "") + buf;
    }
    return out;
  }
  // The value now with 4 decimals.
  std::string Now() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(slider->value()));
    return buf;
  }
};

TEST_F(UISliderTimedTest, TheResetActionTakesTheSliderOnItsObject) { EXPECT_EQ(timed->Slider.get(), slider); }

struct MoveCase {
  const char* name;
  UISliderLerpType type;
  float speed;
  float lerpTime;
  float timeScale;
  float dt;  // unscaled seconds per frame
  std::string atCall;
  std::string frames;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class UISliderTimedMoves : public UISliderTimedTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(UISliderTimedMoves, FromPointTwoToPointEight) {
  const MoveCase& c = GetParam();
  timed->LerpType = c.type;
  timed->LerpValuePerSecond = c.speed;
  timed->LerpTime = c.lerpTime;
  slider->set_value(0.2f);
  engine::Time::set_timeScale(c.timeScale);
  Step(c.dt);  // the call's own step reads this frame's delta
  timed->SetValue(0.8f, false);
  EXPECT_EQ(Now(), c.atCall);
  EXPECT_EQ(timed->targetValue(), 0.8f);
  EXPECT_EQ(Frames(c.dt, 6), c.frames);
}

const MoveCase kMoves[] = {
    // 0.6 units at 1 per second: 0.6 s of scaled time, 0.125 s per frame.
    {"ValueModeTakesPointSixSeconds", UISliderLerpType::Value, 1, 0.5f, 1, 0.125f, "0.2000",
     "0.3250 0.4500 0.5750 0.7000 0.8000 0.8000"},
    {"ValueModeCountsScaledTime", UISliderLerpType::Value, 1, 0.5f, 0.5f, 0.25f, "0.2000",
     "0.3250 0.4500 0.5750 0.7000 0.8000 0.8000"},
    {"TimeModeTakesLerpTime", UISliderLerpType::Time, 1, 0.5f, 1, 0.125f, "0.2000",
     "0.3500 0.5000 0.6500 0.8000 0.8000 0.8000"},
    {"ATimeOfZeroSetsAtOnce", UISliderLerpType::Time, 1, 0.0f, 1, 0.125f, "0.8000",
     "0.8000 0.8000 0.8000 0.8000 0.8000 0.8000"},
};
INSTANTIATE_TEST_SUITE_P(Cases, UISliderTimedMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISliderTimedTest, ASecondCallRestartsFromTheCurrentValue) {
  timed->LerpTime = 0.5f;
  slider->set_value(0.2f);
  Step(0.125f);
  timed->SetValue(0.8f, false);
  StepFrames(2, 0.125f);
  EXPECT_EQ(Now(), "0.4500");
  timed->SetValue(0.0f, false);  // 0.45 units at 1 per second: 0.45 s
  EXPECT_EQ(Now(), "0.4500");
  EXPECT_EQ(Frames(0.125f, 5), "0.3250 0.2000 0.0750 0.0000 0.0000");
}

TEST_F(UISliderTimedTest, InstantStopsTheMoveAndSetsAtOnce) {
  slider->set_value(0.2f);
  Step(0.125f);
  timed->SetValue(0.8f, false);
  Step(0.125f);
  timed->SetValue(0.5f, true);
  EXPECT_EQ(Now(), "0.5000");
  EXPECT_EQ(Frames(0.125f, 3), "0.5000 0.5000 0.5000");
}

struct SpeedCase {
  const char* name;
  float speed;
  float stored;
};

TEST_F(UISliderTimedTest, ASpeedBelowTheFloorIsRaisedInTheFieldAtTheMove) {
  const SpeedCase cases[] = {
      {"zero", 0.0f, 0.01f}, {"negative", -3.0f, 0.01f}, {"tiny", 0.001f, 0.01f}, {"kept", 0.5f, 0.5f}};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    timed->LerpValuePerSecond = c.speed;
    EXPECT_EQ(timed->LerpValuePerSecond, c.speed);  // only a move raises it
    timed->SetValue(slider->value() > 0.5f ? 0.0f : 1.0f, false);
    EXPECT_EQ(timed->LerpValuePerSecond, c.stored);
  }
  // The raised speed paces the move: 0.01 per second.
  timed->LerpValuePerSecond = 0.0f;
  slider->set_value(0.0f);
  Step(0.5f);
  timed->SetValue(1.0f, false);
  EXPECT_EQ(Frames(0.5f, 2), "0.0050 0.0100");
}

}  // namespace
