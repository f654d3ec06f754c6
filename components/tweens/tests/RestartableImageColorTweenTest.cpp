// One-shot colour blend of an image: exact landing, restart, clocks and disable rule.
#include "components/tweens/RestartableImageColorTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/runtime/Time.h"

namespace {

// Blends an image between two colours and compares the colour as text after each frame.
// MakeTween() puts image and tween on one object with a red-to-blue blend, a test starts, stops or
// disables it, and Colors() steps the frames. The blend length is left at its default, which the
// samples show to be four frames.
class RestartableImageColorTweenTest : public TimedTweenTest {
 protected:
  RestartableImageColorTween* MakeTween() {
    engine::GameObject* go = Make("Flash");
    // Added before the tween, which takes the image of its own object as its target.
    go->AddComponent<engine::Image>();
    auto* tween = go->AddComponent<RestartableImageColorTween>();
    tween->StartColor = {1.0f, 0.0f, 0.0f, 1.0f};
    tween->EndColor = {0.0f, 0.0f, 1.0f, 0.5f};
    tween->Curve = Linear();
    return tween;
  }
  static std::string Rgba(engine::Color c) {
    return Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a);
  }
  std::string Colors(RestartableImageColorTween* tween, int frames) {
    return Samples([&] { return Rgba(tween->Image->color()); }, frames);
  }
};

TEST_F(RestartableImageColorTweenTest, BlendsAndEndsOnExactlyEndColorEvenWhenTheCurveDoesNot) {
  RestartableImageColorTween* tween = MakeTween();
  EXPECT_NE(tween->Image.get(), nullptr);
  tween->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
  tween->StartTween();
  // The curve only reaches 0.5, so frame 3 shows a factor of 0.375. Frame 4 writes EndColor
  // itself, not the half-way blend the curve would give.
  EXPECT_EQ(Colors(tween, 5),
            "1,0,0,1 0.875,0,0.125,0.9375 0.75,0,0.25,0.875 0.625,0,0.375,0.8125 0,0,1,0.5 0,0,1,0.5");
}

TEST_F(RestartableImageColorTweenTest, StartTweenRestartsAndStopTweenFreezes) {
  RestartableImageColorTween* tween = MakeTween();
  tween->StartTween();
  StepFrames(2);
  tween->StartTween();
  // The first run stood at factor 0.5; the restart goes back to red and the next frame shows 0.25,
  // alpha 1 − 0.5 × 0.25 = 0.875.
  EXPECT_EQ(Colors(tween, 1), "1,0,0,1 0.75,0,0.25,0.875");
  tween->StopTween();
  // Three more frames would have finished the blend, so four equal samples prove that stopping
  // neither continues nor jumps to the end.
  EXPECT_EQ(Colors(tween, 4),
            "0.75,0,0.25,0.875 0.75,0,0.25,0.875 0.75,0,0.25,0.875 0.75,0,0.25,0.875 "
            "0.75,0,0.25,0.875");
}

TEST_F(RestartableImageColorTweenTest, DisablingStopsByDefault) {
  RestartableImageColorTween* tween = MakeTween();
  tween->StartTween();
  Step(kFrame);
  tween->set_enabled(false);
  EXPECT_EQ(Colors(tween, 5),
            "0.75,0,0.25,0.875 0.75,0,0.25,0.875 0.75,0,0.25,0.875 0.75,0,0.25,0.875 "
            "0.75,0,0.25,0.875 0.75,0,0.25,0.875");
}

TEST_F(RestartableImageColorTweenTest, UnscaledBlendRunsWhileTimeIsStopped) {
  RestartableImageColorTween* tween = MakeTween();
  tween->UseScaledTime = false;
  engine::Time::set_timeScale(0.0f);
  // One paused frame passes first, so that the tween starts with the frame times of a stopped
  // clock.
  Step(kFrame);
  tween->StartTween();
  StepFrames(4);
  EXPECT_EQ(Rgba(tween->Image->color()), "0,0,1,0.5");
}

TEST_F(RestartableImageColorTweenTest, ZeroDurationAndLostImagesAreHarmless) {
  RestartableImageColorTween* tween = MakeTween();
  tween->Duration = 0.0f;
  tween->StartTween();
  // Checked before any frame: a zero duration writes the end colour inside StartTween().
  EXPECT_EQ(Rgba(tween->Image->color()), "0,0,1,0.5");
  tween->Duration = 0.25f;
  engine::GameObject* other = Make("Other");
  tween->Image = other->AddComponent<engine::Image>();
  tween->StartTween();
  // Losing the target in mid-run ends the routine without a message; only a start without a target
  // is reported, as the last check shows.
  engine::Destroy(other);
  StepFrames(5);
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
  tween->StartTween();
  EXPECT_EQ(Problems(), "RestartableImageColorTween - Image is not set; nothing is tweened\n");
}

}  // namespace
