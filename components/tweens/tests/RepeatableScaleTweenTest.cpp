// Looping scale pulse: mirrored and saw-tooth periods, clocks, stop rules and bad designer values.
#include "components/tweens/RepeatableScaleTween.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace {

// Pulses an object's scale and samples its x axis as text, before the first frame and after each
// one. The scale runs from the default start of 1 to 2, so with a linear curve every quarter of
// progress adds 0.25. Two parameterised subclasses reuse these helpers for the sampling mode and
// the choice of clock.
class RepeatableScaleTweenTest : public TimedTweenTest {
 protected:
  RepeatableScaleTween* MakeTween(const char* name = "Pulse") {
    engine::GameObject* go = Make(name);
    auto* tween = go->AddComponent<RepeatableScaleTween>();
    tween->TargetTransform = go->transform();
    tween->EndScale = {2.0f, 2.0f, 2.0f};
    tween->Curve = Linear();
    return tween;
  }
  std::string ScaleX(RepeatableScaleTween* tween, int frames) {
    return Samples([&] { return Num(tween->TargetTransform->localScale().x); }, frames);
  }
};

struct PeriodCase {
  const char* name;
  bool mirrored;
  const char* expected;
};
// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class RepeatableScaleTweenPeriods : public RepeatableScaleTweenTest,
                                    public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(RepeatableScaleTweenPeriods, GrowsThenShrinksOrJumpsBackEachPeriod) {
  RepeatableScaleTween* tween = MakeTween();
  tween->UseMirroredSampling = GetParam().mirrored;
  tween->StartScaling();
  EXPECT_EQ(ScaleX(tween, 8), GetParam().expected);
  EXPECT_EQ(Problems(), "");
}

// Both modes climb alike for three frames. On the fourth, mirrored sampling reaches 2 and turns
// back, while the saw tooth has already wrapped to 1, so it never shows the full end scale.
INSTANTIATE_TEST_SUITE_P(Sampling, RepeatableScaleTweenPeriods,
                         ::testing::Values(PeriodCase{"Mirrored", true, "1 1.25 1.5 1.75 2 1.75 1.5 1.25 1"},
                                           PeriodCase{"SawTooth", false,
                                                      "1 1.25 1.5 1.75 1 1.25 1.5 1.75 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
  const char* name;
  bool useScaledTime;
  const char* expected;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class RepeatableScaleTweenClocks : public RepeatableScaleTweenTest,
                                   public ::testing::WithParamInterface<ClockCase> {};

// Runs the same tween on both clocks while game time stands still.
TEST_P(RepeatableScaleTweenClocks, OnlyUnscaledTimeRunsDuringAPause) {
  RepeatableScaleTween* tween = MakeTween();
  tween->UseScaledTime = GetParam().useScaledTime;
  engine::Time::set_timeScale(0.0f);
  // Lets a frame pass under the zero time scale before the tween starts, so its first sample
  // already belongs to the pause.
  Step(kFrame);
  tween->StartScaling();
  EXPECT_EQ(ScaleX(tween, 3), GetParam().expected);
}

// The scaled clock gains nothing per frame and holds 1; the unscaled one goes on adding 0.25.
INSTANTIATE_TEST_SUITE_P(TimeBase, RepeatableScaleTweenClocks,
                         ::testing::Values(ClockCase{"Scaled", true, "1 1 1 1"},
                                           ClockCase{"Unscaled", false, "1 1.25 1.5 1.75"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepeatableScaleTweenTest, StartScalingRestartsAndStopScalingKeepsTheScale) {
  RepeatableScaleTween* tween = MakeTween();
  tween->StartScaling();
  StepFrames(2);
  // The scale stands at 1.5 here; a restart has to bring it back to 1 at once, which the first
  // sample checks.
  tween->StartScaling();
  EXPECT_EQ(ScaleX(tween, 1), "1 1.25");
  EXPECT_EQ(tween->runningRoutineCount(), 1u);
  tween->StopScaling();
  // Stopping keeps the reached 1.25, unlike disabling with StopOnDisable, which restores the start
  // scale.
  EXPECT_EQ(ScaleX(tween, 2), "1.25 1.25 1.25");
}

TEST_F(RepeatableScaleTweenTest, DisableWithStopOnDisableStopsAndRestoresStartScale) {
  RepeatableScaleTween* tween = MakeTween();
  tween->StopOnDisable = true;
  tween->StartScaling();
  // Three frames bring the scale to 1.75, so a return to 1 can only come from the disable.
  StepFrames(3);
  tween->set_enabled(false);
  EXPECT_EQ(ScaleX(tween, 2), "1 1 1");
}

TEST_F(RepeatableScaleTweenTest, EnableWithStartOnEnableStarts) {
  engine::GameObject* go = Make("Pulse");
  // Built by hand instead of with MakeTween: on an active object the component would be enabled as
  // soon as it is added, before StartOnEnable is set.
  go->SetActive(false);
  auto* tween = go->AddComponent<RepeatableScaleTween>();
  tween->TargetTransform = go->transform();
  tween->EndScale = {2.0f, 2.0f, 2.0f};
  tween->Curve = Linear();
  tween->StartOnEnable = true;
  go->SetActive(true);
  EXPECT_EQ(ScaleX(tween, 1), "1 1.25");
}

TEST_F(RepeatableScaleTweenTest, ZeroDurationHoldsStartScaleWithAWarningAndNoNaN) {
  RepeatableScaleTween* tween = MakeTween();
  // Dividing by this duration would give NaN, which would show in the sampled text; the scale has
  // to hold 1 instead.
  tween->Duration = 0.0f;
  tween->StartScaling();
  EXPECT_EQ(ScaleX(tween, 2), "1 1 1");
  EXPECT_EQ(Problems(), "RepeatableScaleTween - Duration must be positive; the scale holds StartScale\n");
}

TEST_F(RepeatableScaleTweenTest, MissingOrDestroyedTargetEndsQuietly) {
  RepeatableScaleTween* tween = MakeTween();
  tween->TargetTransform = nullptr;
  tween->StartScaling();
  EXPECT_EQ(Problems(), "RepeatableScaleTween - TargetTransform is not set; nothing is scaled\n");
  // The first half expects a warning and the second none, so the log is emptied between them.
  log->Clear();

  engine::GameObject* target = Make("Target");
  tween->TargetTransform = target->transform();
  tween->StartScaling();
  // One frame gets the routine going, so the target disappears from under a running tween, not
  // before its start.
  Step(kFrame);
  engine::Destroy(target);
  StepFrames(2);
  // The routine has to end by itself once its target is gone, without the warning given for an
  // unset one.
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
