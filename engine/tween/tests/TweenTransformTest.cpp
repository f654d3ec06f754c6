// Transform shortcuts: moves, rotations the short or long way, scales, the punch and shake
// laws, jumps, blendable tweens that combine, single axes and a missing transform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// Gives each test a fresh transform and a comparison of vectors within a tolerance.
class TweenTransformTest : public engine::testing::EngineTest {
 protected:
  Transform* tr = nullptr;
  void SetUp() override { tr = Make("Target")->transform(); }
  // Compares each axis on its own, so a failure names the axis. The tolerance is absolute, not
  // relative to the size of the values.
  static void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
  }
};

// Parent and child are tweened together. The child's local move must not be disturbed by the
// parent's, and its final world position is the sum, (20, 0, 0) + (0, 4, 0).
TEST_F(TweenTransformTest, MoveLocalMoveAndScaleReachTheirValues) {
  Transform* child = Make("Child", tr)->transform();
  tr->set_position(Vector3(10, 0, 0));
  Tweens::Move(tr, Vector3(20, 0, 0), 1.0f).SetEase(Ease::Linear);
  Tweens::LocalMove(child, Vector3(0, 4, 0), 1.0f).SetEase(Ease::Linear);
  // A single number scales all three axes alike, here from 1 to 3 with 2 halfway.
  Tweens::Scale(child, 3.0f, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(tr->position(), Vector3(15, 0, 0));
  ExpectNear(child->localPosition(), Vector3(0, 2, 0));
  ExpectNear(child->localScale(), Vector3(2, 2, 2));
  Step(0.5f);
  EXPECT_EQ(child->position(), Vector3(20, 4, 0));
  EXPECT_EQ(child->localScale(), Vector3(3, 3, 3));
}

// Two tweens share one position. If either wrote all three axes, it would overwrite the other's
// progress, or pull y back from 8 once the shorter tween had ended.
TEST_F(TweenTransformTest, SingleAxisTweensLeaveOtherAxesToEachOther) {
  Tweens::MoveX(tr, 4.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::MoveY(tr, 8.0f, 0.5f).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(tr->position(), Vector3(2, 8, 0));
  Step(0.5f);
  ExpectNear(tr->position(), Vector3(4, 8, 0));
}

struct RotateCase {
  const char* name;
  RotateMode mode;
  float fromYaw, toYaw;
  // Tells the directions apart: two turns with the same end can pass through opposite yaws.
  float midYaw;  // yaw halfway
  float endYaw;
};

class TweenRotateTest : public TweenTransformTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, TurnsTheExpectedWay) {
  const RotateCase& c = GetParam();
  tr->set_eulerAngles(Vector3(0, c.fromYaw, 0));
  Tweens::Rotate(tr, Vector3(0, c.toYaw, 0), 1.0f, c.mode).SetEase(Ease::Linear);
  Step(0.5f);
  // Compares by angular difference, since a yaw of 0 may be read back as nearly 360 and a plain
  // subtraction would then fail.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(tr->eulerAngles().y, c.midYaw), 0.0f, 1e-2f) << c.name;
  Step(0.5f);
  EXPECT_EQ(tr->rotation(), Quaternion::Euler(0, c.endYaw, 0)) << c.name;
}

// From 350 to 10, Fast takes the 20° way through 0, while FastBeyond360 runs the numbers straight
// down by 340° and passes 180. WorldAxisAdd treats its argument as an amount to add: 90 + 90 =
// 180, with 135 halfway.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateTest,
    ::testing::Values(RotateCase{"fastAcrossZero", RotateMode::Fast, 350.0f, 10.0f, 0.0f, 10.0f},
                      RotateCase{"fastBackwards", RotateMode::Fast, 10.0f, 350.0f, 0.0f, 350.0f},
                      RotateCase{"beyond360", RotateMode::FastBeyond360, 350.0f, 10.0f, 180.0f, 10.0f},
                      RotateCase{"worldAdd", RotateMode::WorldAxisAdd, 90.0f, 90.0f, 135.0f, 180.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTransformTest, QuaternionRotationSlerps) {
  Tweens::LocalRotateQuaternion(tr, Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(tr->localEulerAngles().y, 45.0f, 1e-3f);
}

// Punch law: P·(1 − u)·sin(2π·k·u), k = max(1, round(vibrato·d)), negative half-waves × elasticity.
struct PunchCase {
  // Fraction of the duration, from 0 to 1; the test multiplies it by 2 to get seconds.
  float u;
  float offset;  // along the punch's axis, for P = 1, d = 2, vibrato 2 (k = 4), elasticity 0.5
};

class TweenPunchTest : public TweenTransformTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(TweenPunchTest, FollowsTheLaw) {
  const PunchCase& c = GetParam();
  // A start away from zero shows that the offset is added to the starting position and that x and
  // z stay put.
  tr->set_localPosition(Vector3(1, 1, 1));
  // Without this the sample at u = 1 would finish the tween and have it killed. Goto then reads
  // the curve at a chosen time without stepping frames.
  Tween t = Tweens::PunchPosition(tr, Vector3(0, 1, 0), 2.0f, 2, 0.5f).SetAutoKill(false);
  t.Goto(c.u * 2.0f);
  ExpectNear(tr->localPosition(), Vector3(1, 1 + c.offset, 1), 1e-5f);
}

// With k = 4 a wave lasts a quarter of the duration. At u = 1/16 the sine is 1, giving 15/16; at
// 3/16 it is −1, giving −13/16, halved by the elasticity; at 9/16 the third wave peaks at 7/16.
INSTANTIATE_TEST_SUITE_P(Samples, TweenPunchTest,
                         ::testing::Values(PunchCase{0.0f, 0.0f}, PunchCase{1.0f / 16.0f, 15.0f / 16.0f},
                                           PunchCase{2.0f / 16.0f, 0.0f},
                                           PunchCase{3.0f / 16.0f, -0.5f * 13.0f / 16.0f},
                                           PunchCase{9.0f / 16.0f, 7.0f / 16.0f}, PunchCase{0.5f, 0.0f},
                                           PunchCase{1.0f, 0.0f}));

TEST_F(TweenTransformTest, PunchesEndExactlyAtTheStart) {
  // Values such as 0.3 have no exact binary form, so adding and removing an offset would leave a
  // visible rounding error unless the start is restored.
  tr->set_localPosition(Vector3(0.3f, 0.7f, -1.1f));
  tr->set_localRotation(Quaternion::Euler(10, 20, 30));
  tr->set_localScale(Vector3(1.5f, 1.5f, 1.5f));
  // Read back before any tween is made, so the comparison is with the pose as the transform really
  // stores it.
  const Vector3 p = tr->localPosition(), s = tr->localScale();
  const Quaternion q = tr->localRotation();
  Tweens::PunchPosition(tr, Vector3(0, 0.5f, 0), 2.0f, 2, 1.0f);
  Tweens::PunchRotation(tr, Vector3(15, 0, 0), 2.0f, 2, 1.0f);
  Tweens::PunchScale(tr, Vector3(0.2f, 0.2f, 0.2f), 0.7f, 10, 1.0f);
  // 150 frames make 2.5 seconds, enough for the longest punch of 2 seconds to end.
  StepFrames(150, 1.0f / 60.0f);
  // Plain float comparison of position and scale allows no drift at all; the rotation below may
  // differ by a few units in the last place.
  EXPECT_EQ(tr->localPosition().x, p.x);
  EXPECT_EQ(tr->localPosition().y, p.y);
  EXPECT_EQ(tr->localPosition().z, p.z);
  EXPECT_EQ(tr->localScale().x, s.x);
  EXPECT_FLOAT_EQ(tr->localRotation().x, q.x);
  EXPECT_FLOAT_EQ(tr->localRotation().w, q.w);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTransformTest, ShakeIsDeterministicBoundedAndEndsAtTheStart) {
  // Plays one whole shake from the origin with the given seed and returns the path, so that runs
  // can be compared point by point.
  auto run = [this](int seed) {
    // Must come before the shake is made, so that all its random draws follow from the seed.
    engine::Random::InitState(seed);
    tr->set_localPosition(Vector3::zero());
    Tweens::ShakePosition(tr, 1.0f, Vector3(2, 1, 0), 8);
    std::vector<Vector3> path;
    // Stops one frame before the end at 60/60, so every recorded point belongs to the running
    // shake.
    for (int i = 0; i < 59; ++i) {
      Step(1.0f / 60.0f);
      path.push_back(tr->localPosition());
      float u = static_cast<float>(i + 1) / 60.0f;
      // The limit shrinks linearly with time: after 30 frames u is 0.5, so x may reach 1 and y
      // only 0.5.
      EXPECT_LE(std::fabs(path.back().x), 2.0f * (1.0f - u) + 1e-4f);
      EXPECT_LE(std::fabs(path.back().y), 1.0f * (1.0f - u) + 1e-4f);
      EXPECT_EQ(path.back().z, 0.0f);
    }
    StepFrames(2);
    EXPECT_EQ(tr->localPosition(), Vector3::zero());
    return path;
  };
  // The declarators are evaluated from left to right, so the runs never overlap. Seed 8 guards
  // against a shake that repeats simply because it ignores the seed.
  std::vector<Vector3> a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// Two hops of height 2 share one second, so each lasts half a second and covers 2 of the 4 units;
// the tops lie at 0.25 and 0.75.
TEST_F(TweenTransformTest, JumpHopsAndLands) {
  Tweens::Jump(tr, Vector3(4, 0, 0), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  Step(0.25f);
  ExpectNear(tr->position(), Vector3(1, 2, 0));  // top of the first hop
  Step(0.25f);
  ExpectNear(tr->position(), Vector3(2, 0, 0));  // between hops
  Step(0.5f);
  EXPECT_EQ(tr->position(), Vector3(4, 0, 0));
}

TEST_F(TweenTransformTest, BlendableTweensCombine) {
  Tweens::BlendableMoveBy(tr, Vector3(1, 0, 0), 1.0f).SetEase(Ease::Linear);
  Tweens::BlendableMoveBy(tr, Vector3(0, 2, 0), 0.5f).SetEase(Ease::Linear);
  // A quarter of the first move gives x = 0.25 and half of the shorter second move gives y = 1.
  Step(0.25f);
  ExpectNear(tr->position(), Vector3(0.25f, 1, 0));
  Step(0.75f);
  ExpectNear(tr->position(), Vector3(1, 2, 0));

  // A plain move would overwrite the other tween each frame; two blendable turns add up.
  Tweens::BlendableLocalRotateBy(tr, Vector3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  // Both turns start together and each adds its own 90°, so the end is 180°; turns to a fixed
  // angle would stop at 90°.
  Tweens::BlendableLocalRotateBy(tr, Vector3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  Step(1.0f);
  EXPECT_EQ(tr->localRotation(), Quaternion::Euler(0, 180, 0));
}

TEST_F(TweenTransformTest, BlendablePunchRotationRidesOnAnotherRotation) {
  Tweens::BlendableLocalRotateBy(tr, Vector3(90, 0, 0), 1.0f).SetEase(Ease::Linear);
  // Vibrato 2 over one second gives k = 2, so the first peak is at u = 1/8. Both rotations are
  // about x, which lets their angles simply be added.
  Tweens::BlendablePunchRotation(tr, Vector3(15, 0, 0), 1.0f, 2, 1.0f);
  Step(0.125f);  // the turn is at 11.25°, the punch at its first peak, 15° × 7/8
  EXPECT_EQ(tr->localRotation(), Quaternion::Euler(11.25f + 13.125f, 0, 0));
  // The punch has faded to nothing, so only the 90° turn remains.
  Step(0.875f);
  EXPECT_EQ(tr->localRotation(), Quaternion::Euler(90, 0, 0));
}

TEST_F(TweenTransformTest, SnappingAndRelativeMoves) {
  tr->set_position(Vector3(1, 1, 1));
  // The fourth argument snaps to whole units and SetRelative makes (10, 0, 0) an offset from the
  // start. At 0.33 seconds x is 1 + 3.3 = 4.3, which snaps to 4; the end is 11, with y and z still
  // 1.
  Tweens::Move(tr, Vector3(10, 0, 0), 1.0f, true).SetEase(Ease::Linear).SetRelative();
  Step(0.33f);
  EXPECT_EQ(tr->position(), Vector3(4, 1, 1));
  Step(0.67f);
  EXPECT_EQ(tr->position(), Vector3(11, 1, 1));
}

// The handle converts to false when no tween was made, so callers can test it.
TEST_F(TweenTransformTest, MissingTransformLogsAndGivesAnEmptyHandle) {
  Tween t = Tweens::Move(nullptr, Vector3(1, 0, 0), 1.0f);
  EXPECT_FALSE(t);
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Error, "Tweens::Move: the target is missing; no tween was made."));
}

}  // namespace
