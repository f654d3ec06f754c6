// Two-hand grabbing: each root's chosen axis ends up pointing at its grab point on the target (also
// under a turned parent), the local rotation addition comes after the aim, arms stay untouched while
// unused, and a missing root or target is skipped.
#include "components/motion/TwoHandGrabController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"

namespace {

using Axis = TwoHandGrabController::Axis;
using engine::Quaternion;
using engine::Vector3;

// Degrees: the angle's arc cosine leaves about 0.03 of float noise.
constexpr float kAimTolerance = 0.1f;

class TwoHandGrabControllerTest : public engine::testing::EngineTest {
 protected:
  TwoHandGrabController* grab = nullptr;
  engine::Transform* target = nullptr;
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;

  TwoHandGrabControllerTest() {
    engine::Transform* body = Make("Body")->transform();
    body->set_rotation(Quaternion::Euler(0, 40, 0));
    left = Make("Left Arm", body)->transform();
    left->set_position(Vector3(-1, 1, 0));
    right = Make("Right Arm", body)->transform();
    right->set_position(Vector3(1, 1, 0));
    target = Make("Box")->transform();
    target->set_position(Vector3(0, 1, 5));
    target->set_rotation(Quaternion::Euler(0, 0, 30));
    grab = Make("Grab")->AddComponent<TwoHandGrabController>();
    grab->TargetTransform = target;
    grab->LeftRootTransform = left;
    grab->RightRootTransform = right;
    grab->RightLocalOffset = Vector3(0.25f, 0, 0);
  }

  // The angle between the root's `axis` and the direction to its grab point, degrees.
  float AimError(engine::Transform* root, Axis axis, Vector3 localOffset) const {
    const Vector3 toGrab = target->TransformPoint(localOffset) - root->position();
    return Vector3::Angle(root->rotation() * TwoHandGrabController::GetVectorFromAxis(axis), toGrab);
  }
};

TEST_F(TwoHandGrabControllerTest, AxisVectors) {
  struct Case {
    Axis axis;
    Vector3 vector;
  };
  const Case cases[] = {{Axis::pX, {1, 0, 0}},  {Axis::pY, {0, 1, 0}},  {Axis::pZ, {0, 0, 1}},
                        {Axis::mX, {-1, 0, 0}}, {Axis::mY, {0, -1, 0}}, {Axis::mZ, {0, 0, -1}}};
  for (const Case& c : cases) EXPECT_EQ(TwoHandGrabController::GetVectorFromAxis(c.axis), c.vector);
}

TEST_F(TwoHandGrabControllerTest, EachChosenAxisPointsAtItsGrabPoint) {
  // Defaults: the left axis of each root, the same offset for both hands.
  EXPECT_EQ(grab->LeftRootForwardAxis, Axis::mX);
  EXPECT_EQ(grab->RightRootForwardAxis, Axis::mX);
  EXPECT_EQ(grab->LeftLocalOffset, Vector3(-0.25f, 0, 0));
  grab->IsUsed = true;
  for (Axis axis : {Axis::pX, Axis::pY, Axis::pZ, Axis::mX, Axis::mY, Axis::mZ}) {
    SCOPED_TRACE(static_cast<int>(axis));
    grab->LeftRootForwardAxis = axis;
    grab->RightRootForwardAxis = Axis::pZ;
    Step();
    EXPECT_LT(AimError(left, axis, grab->LeftLocalOffset), kAimTolerance);
    EXPECT_LT(AimError(right, Axis::pZ, grab->RightLocalOffset), kAimTolerance);
  }
}

TEST_F(TwoHandGrabControllerTest, LocalRotationAdditionFollowsTheAim) {
  grab->IsUsed = true;
  Step();
  const Quaternion aimed = left->localRotation();
  grab->LeftLocalRotationAddition = Vector3(0, 0, 90);
  Step();
  EXPECT_TRUE(left->localRotation() == aimed * Quaternion::Euler(0, 0, 90));
  // A quarter turn about the root's own z takes its left axis off the grab point.
  EXPECT_GT(AimError(left, Axis::mX, grab->LeftLocalOffset), 45.0f);
}

TEST_F(TwoHandGrabControllerTest, UnusedOrIncompleteLeavesArmsUntouched) {
  const Quaternion leftBefore = left->rotation();
  const Quaternion rightBefore = right->rotation();
  StepFrames(2);  // not used
  EXPECT_TRUE(left->rotation() == leftBefore);
  EXPECT_TRUE(right->rotation() == rightBefore);

  grab->IsUsed = true;
  grab->LeftRootTransform = nullptr;  // one hand missing: the other is still aimed
  Step();
  EXPECT_TRUE(left->rotation() == leftBefore);
  EXPECT_LT(AimError(right, Axis::mX, grab->RightLocalOffset), kAimTolerance);

  grab->LeftRootTransform = left;
  grab->TargetTransform = nullptr;  // nothing to hold: nothing moves
  Step();
  EXPECT_TRUE(left->rotation() == leftBefore);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
