// The two-bone limb solver: reachable, stretched, beyond-reach and at-root targets (end position,
// bone lengths, bend side), the weights with their clamping, and the per-frame limb component.
#include "engine/anim/IKSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/BipedIK.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::IKSolver;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Checks the two-bone solver on a small shoulder, elbow and hand chain that the fixture builds
// anew for each test. A test sets the target and weights on the solver, calls Solve, then reads
// the transforms back and compares hand position, bone lengths and bend side with what geometry
// demands. Loops over cases put the pose back first, because Solve changes the transforms it is
// given. The component test goes through LimbIK and Step instead of calling Solve itself. Several
// tests leave positionWeight at its default and need that default to be nonzero. kNaN feeds the
// weight cases.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An arm hanging down from the origin: upper and lower bone 1 long, the elbow bent slightly forward.
class IKSolverTest : public engine::testing::EngineTest {
 protected:
  // The lengths are measured, not assumed: the elbow offset gives an upper bone of about 1.0, and
  // placing the hand at world (0, -2, 0) gives a lower one of about 1.01. Full reach is therefore
  // about 2.01. The small forward offset gives the arm a bend side even without a hint.
  IKSolverTest() {
    shoulder = Make("Shoulder")->transform();
    elbow = Make("Elbow", shoulder)->transform();
    elbow->set_localPosition({0, -0.995f, 0.0999f});
    hand = Make("Hand", elbow)->transform();
    hand->set_position({0, -2, 0});
    hint = Make("Hint")->transform();
    hint->set_position({0, -1, 1});
    solver.limb.bone1 = engine::Ref<Transform>(shoulder);
    solver.limb.bone2 = engine::Ref<Transform>(elbow);
    solver.limb.bone3 = engine::Ref<Transform>(hand);
    solver.limb.bendGoal = engine::Ref<Transform>(hint);
    upper = Vector3::Distance(shoulder->position(), elbow->position());
    lower = Vector3::Distance(elbow->position(), hand->position());
  }
  // World positions and rotations in the order shoulder, elbow, hand, which is also the bone index
  // that ExpectPose prints.
  struct Pose {
    Vector3 p[3];
    Quaternion r[3];
  };
  Pose Capture() const {
    return {{shoulder->position(), elbow->position(), hand->position()},
            {shoulder->rotation(), elbow->rotation(), hand->rotation()}};
  }
  void ExpectPose(const Pose& pose) const {
    const Pose now = Capture();
    for (int i = 0; i < 3; ++i) {
      EXPECT_LT(Vector3::Distance(now.p[i], pose.p[i]), 1e-5f) << "bone " << i;
      EXPECT_TRUE(now.r[i] == pose.r[i]) << "bone " << i;
    }
  }
  // Solving may turn bones but not stretch them. Without this check a solver that simply moved the
  // hand onto the target would pass.
  void ExpectLengthsKept() const {
    EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), upper, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(elbow->position(), hand->position()), lower, 1e-4f);
  }
  // How far the elbow lies off the shoulder→hand line toward `side`.
  float Bend(Vector3 side) const {
    // Removing the part of the offset that runs along the axis leaves the sideways part. In the
    // starting pose the axis is (0, -1, 0) and the elbow offset (0, -0.995, 0.0999), so the bend
    // toward forward is 0.0999; a negative result means the opposite side.
    const Vector3 axis = (hand->position() - shoulder->position()).normalized();
    const Vector3 off = elbow->position() - shoulder->position();
    return Vector3::Dot(off - axis * Vector3::Dot(off, axis), side);
  }
  Transform *shoulder, *elbow, *hand, *hint;
  IKSolver solver;
  float upper = 0, lower = 0;
};

struct ReachCase {
  const char* name;
  Vector3 target;
  Vector3 end;    // where the hand must be
  bool straight;  // the limb lies straight
};

TEST_F(IKSolverTest, EndReachesTheTargetOrPointsStraightAtItKeepingBoneLengths) {
  // Uses the measured lengths, so the stretched target sits exactly on the limit of reach, and
  // targets past it must end at this distance in their own direction.
  const float full = upper + lower;
  const ReachCase cases[] = {
      {"reachable", {1, -1, 0}, {1, -1, 0}, false},
      {"reachable, close in", {0, -0.5f, 0.3f}, {0, -0.5f, 0.3f}, false},
      {"stretched to full length", {full, 0, 0}, {full, 0, 0}, true},
      {"beyond reach", {5, 0, 0}, {full, 0, 0}, true},
      {"beyond reach, below", {0, -9, 0}, {0, -full, 0}, true},
  };
  const Pose start = Capture();
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same pose. The parent goes first: these are world rotations, and
    // turning the shoulder afterwards would carry the elbow along.
    shoulder->set_rotation(start.r[0]);
    elbow->set_rotation(start.r[1]);
    solver.position = c.target;
    solver.positionWeight = 1;
    solver.Solve();
    EXPECT_LT(Vector3::Distance(hand->position(), c.end), 2e-3f)
        << hand->position().x << ", " << hand->position().y;
    ExpectLengthsKept();
    if (c.straight)
      EXPECT_NEAR(Bend(Vector3::forward()), 0.0f, 0.02f);
    else
      EXPECT_GT(Bend((hint->position() - shoulder->position()).normalized()), 0.05f)
          << "bends toward the hint";
  }
}

TEST_F(IKSolverTest, BendsTowardTheHintOrAsItWasBent) {
  // A target 1.2 below the shoulder leaves the elbow about 0.8 off the axis, so the 0.3 limits
  // test the side clearly without depending on the exact angle.
  solver.position = {0, -1.2f, 0};
  hint->set_position({0, -1, -1});
  solver.Solve();
  EXPECT_LT(Bend(Vector3::forward()), -0.3f) << "hint behind: bends backward";
  // Without a hint the elbow keeps the side it was bent to (forward at the start).
  solver.limb.bendGoal = {};
  elbow->set_rotation(Quaternion::identity());
  shoulder->set_rotation(Quaternion::identity());
  solver.Solve();
  EXPECT_GT(Bend(Vector3::forward()), 0.3f);
}

// A target on the shoulder gives a zero-length direction with nothing to aim along, so the solver
// must change neither positions nor rotations.
TEST_F(IKSolverTest, TargetAtTheRootLeavesThePose) {
  const Pose start = Capture();
  solver.position = shoulder->position();
  solver.Solve();
  ExpectPose(start);
}

// Shared by both weight tests; the rotation test reads reached as the fraction of its 90 degree
// turn.
struct WeightCase {
  const char* name;
  float weight;
  float reached;  // fraction of the way from the animated end to the target
};

TEST_F(IKSolverTest, PositionWeightBlendsFromTheAnimatedEndClampedWithNaNAsZero) {
  const WeightCase cases[] = {
      {"0", 0, 0}, {"0.5", 0.5f, 0.5f}, {"1", 1, 1}, {"NaN", kNaN, 0}, {"above 1", 3, 1}, {"below 0", -2, 0},
  };
  const Pose start = Capture();
  const Vector3 target{1, -1, 0.2f};
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    shoulder->set_rotation(start.r[0]);
    elbow->set_rotation(start.r[1]);
    solver.position = target;
    solver.positionWeight = c.weight;
    solver.Solve();
    // An effective weight of zero must leave all three bones as they were, which is stricter than
    // finding the hand near its start.
    if (c.reached == 0) {
      ExpectPose(start);
      continue;
    }
    // The expected end is measured from the hand before solving: at weight 0.5 it lies halfway
    // between (0, -2, 0) and (1, -1, 0.2), at (0.5, -1.5, 0.1), which is within reach.
    EXPECT_LT(Vector3::Distance(hand->position(), Vector3::Lerp(start.p[2], target, c.reached)), 2e-3f);
    ExpectLengthsKept();
  }
}

TEST_F(IKSolverTest, RotationWeightTurnsTheEndTowardTheTargetRotation) {
  const Quaternion goal = Quaternion::Euler(0, 90, 0);
  const WeightCase cases[] = {{"0", 0, 0}, {"0.5", 0.5f, 0.5f}, {"1", 1, 1}, {"NaN", kNaN, 0}};
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The angle below is measured from identity, so the turn left by the previous case must be
    // undone first. Weight 0.5 then has to give 45 degrees.
    hand->set_rotation(Quaternion::identity());
    solver.positionWeight = 0;
    solver.rotation = goal;
    solver.rotationWeight = c.weight;
    const Vector3 at = hand->position();
    solver.Solve();
    EXPECT_NEAR(Quaternion::Angle(hand->rotation(), Quaternion::identity()), 90.0f * c.reached, 0.1f);
    EXPECT_LT(Vector3::Distance(hand->position(), at), 1e-5f) << "a rotation alone moves nothing";
  }
}

TEST_F(IKSolverTest, TargetTransformWinsOverThePositionAndTheComponentSolvesEachFrame) {
  Transform* goal = Make("Goal")->transform();
  goal->set_position({1, -1, 0});
  solver.target = engine::Ref<Transform>(goal);
  // Far out of reach and in another direction, so the hand can only land on the goal if the target
  // transform takes precedence.
  solver.position = {9, 9, 9};
  auto* limb = Make("Rig")->AddComponent<engine::LimbIK>();
  limb->solver = solver;
  Step();
  EXPECT_LT(Vector3::Distance(hand->position(), {1, -1, 0}), 2e-3f);
  goal->set_position({0, -1, 1});
  Step();
  EXPECT_LT(Vector3::Distance(hand->position(), {0, -1, 1}), 2e-3f);
  limb->set_enabled(false);
  // Still within reach, so a solve would visibly move the hand; staying at the previous goal shows
  // that none ran.
  goal->set_position({1, 0, 0});
  Step();
  EXPECT_LT(Vector3::Distance(hand->position(), {0, -1, 1}), 2e-3f) << "disabled, it solves no more";
}

TEST_F(IKSolverTest, IncompleteLimbsAreLeftAlone) {
  const Pose start = Capture();
  // Only the solver's reference is cleared. The fixture keeps its own elbow pointer, so ExpectPose
  // can still compare all three bones, and the reachable target would move them if the solver ran.
  solver.limb.bone2 = {};
  solver.position = {1, -1, 0};
  solver.Solve();
  ExpectPose(start);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
