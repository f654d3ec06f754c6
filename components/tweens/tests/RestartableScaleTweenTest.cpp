// Restartable scale pulse: restarts from the beginning, lands on exactly the base scale, runs on
// either clock, and copes with hidden objects, zero durations and lost targets.
#include "components/tweens/RestartableScaleTween.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace {

// Runs a scale pulse and compares the x scale after each frame. MakeTween() builds a tween whose
// curve deliberately ends off the base scale, tests swap in a straight curve where they need round
// numbers, and ScaleX() steps the frames. A parameterised fixture below repeats one run on the
// scaled and the real clock.
class RestartableScaleTweenTest : public TimedTweenTest {
 protected:
  // A bounce that peaks at 1.5 × the base halfway and ends on 1.25 ×, so the landing shows.
  RestartableScaleTween* MakeTween() {
    engine::GameObject* go = Make("Coins");
    auto* tween = go->AddComponent<RestartableScaleTween>();
    tween->BaseScale = {2.0f, 2.0f, 2.0f};
    tween->Duration = 0.25f;
    tween->Curve = engine::AnimationCurve::Create(
        {{0.0f, 1.0f, 4.0f, 4.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.25f, -0.5f, -0.5f}});
    return tween;
  }
  std::string ScaleX(RestartableScaleTween* tween, int frames) {
    // Reads the tween's own object, so it only fits tests that leave TargetTransform as it was
    // filled in.
    return Samples([&] { return Num(tween->transform()->localScale().x); }, frames);
  }
};

TEST_F(RestartableScaleTweenTest, FillsItsTargetFromItsOwnObject) {
  RestartableScaleTween* tween = MakeTween();
  EXPECT_EQ(tween->TargetTransform.get(), tween->transform());
}

TEST_F(RestartableScaleTweenTest, PulsesAroundBaseScaleAndLandsExactlyOnIt) {
  RestartableScaleTween* tween = MakeTween();
  tween->Curve = Linear();
  tween->StartScale();
  // Unclamped multiplier 0, 0.25, 0.5, 0.75 of the base, then the base itself.
  EXPECT_EQ(ScaleX(tween, 5), "0 0.5 1 1.5 2 2");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RestartableScaleTweenTest, LandsOnBaseScaleWhateverTheCurveEndsOn) {
  RestartableScaleTween* tween = MakeTween();
  tween->StartScale();
  StepFrames(4);
  // The curve ends on 1.25, which would leave 2.5; after 4 frames (0.25 s) the base scale 2 must
  // have been written instead.
  EXPECT_EQ(Vec(tween->transform()->localScale()), "(2,2,2)");
}

TEST_F(RestartableScaleTweenTest, StartScaleDuringARunningBounceRestartsItFromTheBeginning) {
  RestartableScaleTween* tween = MakeTween();
  tween->Curve = Linear();
  tween->StartScale();
  StepFrames(1);  // 0.0625 s into the bounce, well within 0.1 s
  tween->StartScale();
  EXPECT_EQ(tween->runningRoutineCount(), 1u);
  // The same samples as a fresh run: nothing of the first frame's progress is carried over.
  EXPECT_EQ(ScaleX(tween, 5), "0 0.5 1 1.5 2 2");
}

// One clock setting and the x scales expected while the time scale is 0.
struct ClockCase {
  const char* name;
  bool useScaledTime;
  const char* expected;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class RestartableScaleTweenClocks : public RestartableScaleTweenTest,
                                    public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RestartableScaleTweenClocks, RealTimeBouncesDuringAPauseScaledTimeWaits) {
  RestartableScaleTween* tween = MakeTween();
  tween->Curve = Linear();
  tween->UseScaledTime = GetParam().useScaledTime;
  engine::Time::set_timeScale(0.0f);
  // A paused frame before the start, so that the first time step the tween reads already belongs
  // to the stopped clock.
  Step(kFrame);
  tween->StartScale();
  EXPECT_EQ(ScaleX(tween, 5), GetParam().expected);
}

// The last argument names each test after its case. GoogleTest needs these names unique and made
// of letters, digits or underscores. The scaled run stays at 0 because the curve's start value is
// written at once and no time follows.
INSTANTIATE_TEST_SUITE_P(TimeBase, RestartableScaleTweenClocks,
                         ::testing::Values(ClockCase{"Scaled", true, "0 0 0 0 0 0"},
                                           ClockCase{"Real", false, "0 0.5 1 1.5 2 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestartableScaleTweenTest, ZeroDurationSetsBaseScaleAtOnceWithoutNaN) {
  RestartableScaleTween* tween = MakeTween();
  tween->Duration = 0.0f;
  tween->StartScale();
  // Dividing elapsed time by a zero duration would give NaN, which Num() prints as "nan"; the base
  // scale must appear before the first frame.
  EXPECT_EQ(ScaleX(tween, 1), "2 2");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RestartableScaleTweenTest, OnAHiddenObjectItShowsTheBaseScaleWithoutAnError) {
  RestartableScaleTween* tween = MakeTween();
  tween->gameObject()->SetActive(false);
  tween->StartScale();
  // No frame is stepped: on an inactive object the final scale has to be written by the call
  // itself.
  EXPECT_EQ(Vec(tween->transform()->localScale()), "(2,2,2)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RestartableScaleTweenTest, StartOnEnableStartsAPulse) {
  engine::GameObject* go = Make("Coins");
  go->SetActive(false);
  auto* tween = go->AddComponent<RestartableScaleTween>();
  tween->Curve = Linear();
  tween->StartOnEnable = true;
  go->SetActive(true);
  // BaseScale keeps its default here, so a quarter of the way gives 0.25 rather than the 0.5 of
  // the other tests.
  EXPECT_EQ(ScaleX(tween, 1), "0 0.25");
}

TEST_F(RestartableScaleTweenTest, MissingOrDestroyedTargetEndsQuietly) {
  RestartableScaleTween* tween = MakeTween();
  engine::GameObject* icon = Make("Icon");
  // A target on another object, so it can be destroyed while the tween itself lives on.
  tween->TargetTransform = icon->transform();
  tween->StartScale();
  engine::Destroy(icon);
  StepFrames(5);
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
  tween->StartScale();
  EXPECT_EQ(Problems(), "RestartableScaleTween - TargetTransform is not set; nothing is scaled\n");
}

}  // namespace
