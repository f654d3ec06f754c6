// One-shot rotation turn: shortest arc or Euler blend, exact landing, clocks.
#include "components/tweens/CustomRotationTween.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace {

// Turns a door to a yaw of 270 degrees and compares the yaw, or the angle left to the goal, after
// whole frames. MakeTween takes the start from the tween's own field rather than from the door, so
// the path depends on the fields alone. Four frames cover the 0.25 s of a turn.
class CustomRotationTweenTest : public TimedTweenTest {
 protected:
  CustomRotationTween* MakeTween() {
    auto* tween = Make("Door")->AddComponent<CustomRotationTween>();
    tween->Duration = 0.25f;
    tween->Curve = Linear();
    tween->UseTransformRotationAsStartRotation = false;
    tween->EndRotationEuler = {0.0f, 270.0f, 0.0f};
    return tween;
  }
  // Yaw of the door in whole degrees, [0, 360).
  static std::string Yaw(CustomRotationTween* tween) {
    // Rounding can lift 359.6 to 360, and the modulo folds that back to 0.
    return std::to_string(static_cast<int>(std::lround(tween->transform()->eulerAngles().y)) % 360);
  }
};

struct PathCase {
  const char* name;
  bool euler;
  const char* expected;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class CustomRotationTweenPaths : public CustomRotationTweenTest,
                                 public ::testing::WithParamInterface<PathCase> {};

TEST_P(CustomRotationTweenPaths, TurnsByTheChosenPathAndLandsOnTheEndRotation) {
  CustomRotationTween* tween = MakeTween();
  tween->UseRotationEuler = GetParam().euler;
  tween->Tween();
  EXPECT_EQ(Samples([&] { return Yaw(tween); }, 4), GetParam().expected);
}

// The short way from 0 to 270 is 90 degrees backwards, 22.5 a frame: 337.5 rounds to 338, then
// 315. The Euler blend counts up through the numbers, 67.5 a frame, and so takes the long way
// round.
INSTANTIATE_TEST_SUITE_P(Path, CustomRotationTweenPaths,
                         ::testing::Values(PathCase{"ShortestArc", false, "0 338 315 293 270"},
                                           PathCase{"EulerBlend", true, "0 68 135 203 270"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomRotationTweenTest, AnUnscaledTurnRunsWhileTimeIsStopped) {
  CustomRotationTween* tween = MakeTween();
  tween->UseScaledTime = false;
  engine::Time::set_timeScale(0.0f);
  // One frame passes at time scale zero before the turn starts, so the whole run falls under the
  // stopped clock.
  Step(kFrame);
  tween->Tween();
  StepFrames(4);
  EXPECT_EQ(Yaw(tween), "270");
}

TEST_F(CustomRotationTweenTest, StartsFromTheTransformAndWritesLocalRotationWhenAsked) {
  engine::GameObject* base = Make("Base");
  // The turned parent tells local from world rotation: a world yaw of 90 would leave the door at a
  // local yaw of 0, which is 90 degrees off the expected value.
  base->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  engine::GameObject* door = Make("Door", base->transform());
  auto* tween = door->AddComponent<CustomRotationTween>();
  tween->Duration = 0.25f;
  tween->UseLocalRotation = true;
  tween->EndRotationEuler = {0.0f, 90.0f, 0.0f};
  tween->Tween();
  StepFrames(4);
  // The angle between the quaternions is compared because one rotation can be written as different
  // Euler triples.
  EXPECT_NEAR(
      engine::Quaternion::Angle(door->transform()->localRotation(), engine::Quaternion::Euler(0, 90, 0)),
      0.0f, 0.01f);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
