// Intro-then-pulse scale: delay, eased intro, endless ping-pong, and the stop rules.
#include "components/tweens/TwoPhaseScaleTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"

namespace {

// The tests drive a scale tween through a delay, an intro and an endless ping-pong, and compare
// the x scale frame by frame. MakeTween gives each phase 0.125 s, which spans two frames in the
// samples, and ScaleX reads the scale once before the first frame and once after each. Since the
// loop does not end by itself, the stop tests end it through StopScaling or by disabling the
// component.
class TwoPhaseScaleTweenTest : public TimedTweenTest {
 protected:
  // From scale 1: after 0.125 s, 0.125 s intro to 3, then a 0.125 s half period between 3 and 4.
  TwoPhaseScaleTween* MakeTween() {
    engine::GameObject* go = Make("Button");
    auto* tween = go->AddComponent<TwoPhaseScaleTween>();
    tween->TargetTransform = go->transform();
    tween->InitialDelay = 0.125f;
    tween->InitialDuration = 0.125f;
    tween->InitialCurve = Linear();
    tween->Duration = 0.125f;
    tween->Curve = Linear();
    tween->StartScale = {3.0f, 3.0f, 3.0f};
    tween->EndScale = {4.0f, 4.0f, 4.0f};
    return tween;
  }
  std::string ScaleX(TwoPhaseScaleTween* tween, int frames) {
    return Samples([&] { return Num(tween->transform()->localScale().x); }, frames);
  }
};

TEST_F(TwoPhaseScaleTweenTest, WaitsEasesToStartScaleThenPingPongs) {
  TwoPhaseScaleTween* tween = MakeTween();
  tween->StartScaling();
  // Two frames of delay hold 1, two of intro pass 2 and reach 3, and then each half period takes
  // two frames, 3 to 3.5 to 4 and back.
  EXPECT_EQ(ScaleX(tween, 9), "1 1 1 2 3 3.5 4 3.5 3 3.5");
  EXPECT_EQ(Vec(tween->_initialScale), "(1,1,1)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(TwoPhaseScaleTweenTest, StopScalingRestoresTheCapturedScaleOrKeepsItWhenAsked) {
  TwoPhaseScaleTween* tween = MakeTween();
  tween->StartScaling();
  // Five frames end halfway up the first ping-pong, at 3.5, so a restored 1 and a kept 3.5 are
  // easy to tell apart.
  StepFrames(5);
  tween->StopScaling();
  EXPECT_EQ(ScaleX(tween, 1), "1 1");
  tween->ResetToInitialScaleOnStop = false;
  tween->StartScaling();
  StepFrames(5);
  tween->StopScaling();
  EXPECT_EQ(ScaleX(tween, 1), "3.5 3.5");
}

TEST_F(TwoPhaseScaleTweenTest, StoppingBeforeAnyCaptureDoesNotShrinkTheObjectToNothing) {
  TwoPhaseScaleTween* tween = MakeTween();
  tween->StartScaling();
  tween->StopScaling();  // still in the initial delay of the first run
  EXPECT_EQ(Vec(tween->transform()->localScale()), "(1,1,1)");
}

TEST_F(TwoPhaseScaleTweenTest, EnableAndDisableFlagsStartAndStop) {
  engine::GameObject* go = Make("Button");
  // The object is inactive while the flags are set, so the enabling happens in SetActive(true),
  // when StartOnEnable is already true.
  go->SetActive(false);
  auto* tween = go->AddComponent<TwoPhaseScaleTween>();
  tween->TargetTransform = go->transform();
  tween->StartOnEnable = true;
  tween->StopOnDisable = true;
  go->SetActive(true);
  EXPECT_EQ(tween->runningRoutineCount(), 1u);
  tween->set_enabled(false);
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
}

TEST_F(TwoPhaseScaleTweenTest, ZeroDurationsHoldStartScaleWithAWarningAndNoNaN) {
  TwoPhaseScaleTween* tween = MakeTween();
  tween->InitialDelay = 0.0f;
  tween->InitialDuration = 0.0f;
  tween->Duration = 0.0f;
  tween->StartScaling();
  // The intro is skipped at once, and 4 never appears because a loop without a period has no
  // fraction to compute.
  EXPECT_EQ(ScaleX(tween, 2), "3 3 3");
  EXPECT_EQ(Problems(), "TwoPhaseScaleTween - Duration must be positive; the loop holds StartScale\n");
}

}  // namespace
