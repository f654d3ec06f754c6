// One-shot position move: start and end rules, overshoot, parallel runs and a lost transform.
#include "components/tweens/CustomPositionTween.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"

namespace {

// Puts a crate at (5,1,0), starts its tween by hand and checks where it stands after whole frames.
// MakeTween sets a straight curve over 0.25 s, which four steps cover, so each frame adds a
// quarter of the way. The tests set the fields first and call Tween() after them, then read the
// position or the number of running routines.
class CustomPositionTweenTest : public TimedTweenTest {
 protected:
  CustomPositionTween* MakeTween() {
    engine::GameObject* go = Make("Crate");
    go->transform()->set_position({5.0f, 1.0f, 0.0f});
    auto* tween = go->AddComponent<CustomPositionTween>();
    tween->Duration = 0.25f;
    tween->Curve = Linear();
    return tween;
  }
  // Gives frames + 1 points, one before any step and one after each frame, so four frames show
  // both the start and the landing.
  std::string Positions(CustomPositionTween* tween, int frames) {
    return Samples([&] { return Vec(tween->transform()->position()); }, frames);
  }
};

struct EndpointCase {
  const char* name;
  bool fromTransform;
  bool deltaAsOffset;
  const char* expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on a
// failure instead of the raw bytes.
void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.name; }

class CustomPositionTweenEndpoints : public CustomPositionTweenTest,
                                     public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(CustomPositionTweenEndpoints, StartsAndEndsByTheFlags) {
  CustomPositionTween* tween = MakeTween();
  EXPECT_EQ(tween->TransformToTween.get(), tween->transform());
  tween->UseTransformPositionAsStartPosition = GetParam().fromTransform;
  tween->UseEndStartDeltaAsOffset = GetParam().deltaAsOffset;
  tween->StartPosition = {0.0f, 0.0f, 0.0f};
  tween->EndPosition = {0.0f, 2.0f, 0.0f};
  tween->Tween();
  EXPECT_EQ(Positions(tween, 4), GetParam().expected);
}

// With the delta (0,2,0) as offset, the start (5,1,0) leads to (5,3,0). As a plain end point the
// crate goes to (0,2,0) instead, moving by (-1.25,0.25,0) a frame.
INSTANTIATE_TEST_SUITE_P(Flags, CustomPositionTweenEndpoints,
                         ::testing::Values(EndpointCase{"LiftsByTheDeltaFromWhereverItIs", true, true,
                                                        "(5,1,0) (5,1.5,0) (5,2,0) (5,2.5,0) (5,3,0)"},
                                           EndpointCase{
                                               "FromItselfToTheEnd", true, false,
                                               "(5,1,0) (3.75,1.25,0) (2.5,1.5,0) (1.25,1.75,0) (0,2,0)"},
                                           EndpointCase{"BetweenTheTwoFields", false, false,
                                                        "(0,0,0) (0,0.5,0) (0,1,0) (0,1.5,0) (0,2,0)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomPositionTweenTest, AnOvershootingCurveGoesPastTheEndAndLandsOnItsLastValue) {
  CustomPositionTween* tween = MakeTween();
  tween->UseEndStartDeltaAsOffset = true;
  tween->EndPosition = {4.0f, 0.0f, 0.0f};
  tween->Curve = engine::AnimationCurve::Create(
      {{0.0f, 0.0f, 6.0f, 6.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.25f, 0.0f, 0.0f}});
  tween->Tween();
  StepFrames(2);
  // The start is 5 and the delta 4, so the curve's 1.5 at half time gives 5 + 4 * 1.5 = 11.
  EXPECT_EQ(Vec(tween->transform()->position()), "(11,1,0)");
  StepFrames(3);
  // The last key holds 1.25, so the crate rests at 5 + 4 * 1.25 = 10 and is not pulled back to the
  // nominal end at 9.
  EXPECT_EQ(Vec(tween->transform()->position()), "(10,1,0)");
}

TEST_F(CustomPositionTweenTest, TweenTwiceRunsTwoMovesAndStopTweenEndsBoth) {
  CustomPositionTween* tween = MakeTween();
  tween->EndPosition = {9.0f, 1.0f, 0.0f};
  tween->Tween();
  Step(kFrame);
  // The first move is a quarter done here; a second start runs beside it and does not replace it.
  tween->Tween();
  EXPECT_EQ(tween->runningRoutineCount(), 2u);
  tween->StopTween();
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
}

TEST_F(CustomPositionTweenTest, ADestroyedTransformEndsTheMoveQuietly) {
  CustomPositionTween* tween = MakeTween();
  engine::GameObject* crate = Make("Other");
  // The tween stays on its own crate and moves another object, so it outlives the target destroyed
  // below.
  tween->TransformToTween = crate->transform();
  tween->Tween();
  engine::Destroy(crate);
  StepFrames(6);
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
  // A reference that is already dead at the start is reported, while one lost during a run is not.
  tween->Tween();
  EXPECT_EQ(Problems(), "CustomPositionTween - TransformToTween is not set; nothing moves\n");
}

TEST_F(CustomPositionTweenTest, ZeroDurationPlacesTheEndAtOnce) {
  CustomPositionTween* tween = MakeTween();
  tween->Duration = 0.0f;
  tween->EndPosition = {1.0f, 2.0f, 3.0f};
  tween->Tween();
  // No frame is stepped before this check, so the placement has to happen inside Tween().
  EXPECT_EQ(Vec(tween->transform()->position()), "(1,2,3)");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
