// FollowTargetTransformController: the axes table, never backwards (and its reset by a new target),
// the approach per frame and in physics steps, instant apply against the set-up placement, the
// running condition, the rotation copy and the timed rotation correction.
#include "components/motion/FollowTargetTransformController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Mode = FollowTargetTransformController::FollowType;

std::string P(Vector3 v) {
  return "(" + engine::FormatNumber(v.x) + "," + engine::FormatNumber(v.y) + "," + engine::FormatNumber(v.z) +
         ")";
}

class FollowTargetTransformControllerTest : public engine::testing::EngineTest {
 protected:
  engine::Transform* rig = nullptr;
  engine::Transform* target = nullptr;
  FollowTargetTransformController* follow = nullptr;

  void Create(Vector3 rigAt, Vector3 targetAt) {
    rig = Make("Rig")->transform();
    rig->set_position(rigAt);
    target = Make("Player")->transform();
    target->set_position(targetAt);
    follow = Make("Follower")->AddComponent<FollowTargetTransformController>();
    follow->CameraTransform = rig;
    follow->set_Target(target);
  }
};

struct AxesCase {
  Mode mode;
  Vector3 expected;
};

// The rig at (2, 5, 0) follows a target at (7, 1, 10) on the named axes only.
const AxesCase kAxes[] = {
    {Mode::AllAxes, Vector3(7, 1, 10)}, {Mode::YZ, Vector3(2, 1, 10)}, {Mode::Z, Vector3(2, 5, 10)},
    {Mode::Y, Vector3(2, 1, 0)},        {Mode::X, Vector3(7, 5, 0)},   {Mode::XZ, Vector3(7, 5, 10)},
    {Mode::XY, Vector3(7, 1, 0)},
};

TEST_F(FollowTargetTransformControllerTest, FollowModeTakesOnlyTheNamedAxesFromTheTarget) {
  for (const AxesCase& c : kAxes) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Restart();
    Create(Vector3(2, 5, 0), Vector3(7, 1, 10));
    follow->FollowMode = c.mode;
    follow->ApplyInstant();
    EXPECT_EQ(P(rig->position()), P(c.expected));
  }
}

TEST_F(FollowTargetTransformControllerTest, NeverBackwardsUntilANewTargetIsSet) {
  Create(Vector3(), Vector3(1, 2, 10));
  follow->CanMoveBackInZ = false;
  follow->ApplyInstant();
  target->set_position(Vector3(3, 1, 8));  // back in z
  follow->ApplyInstant();
  EXPECT_EQ(P(rig->position()), "(3,1,10)");
  EXPECT_EQ(P(follow->MaxPositionReached), "(1,2,10)");
  // A new level's player behind the old maximum is followed again.
  engine::Transform* next = Make("Next player")->transform();
  next->set_position(Vector3(0, 0, 3));
  follow->set_Target(next);
  EXPECT_EQ(P(follow->MaxPositionReached), "(0,0,3)");
  follow->ApplyInstant();
  EXPECT_EQ(P(rig->position()), "(0,0,3)");
  // Setting an empty target keeps the maxima.
  follow->set_Target(engine::Ref<engine::Transform>());
  EXPECT_EQ(P(follow->MaxPositionReached), "(0,0,3)");
}

TEST_F(FollowTargetTransformControllerTest, NoMoveBackHoldsOnAnAxisTheRigKept) {
  // The rig's y is raised to the target's y at the time Target was set.
  Create(Vector3(0, 0, 0), Vector3(0, 4, 10));
  follow->FollowMode = Mode::Z;
  follow->CanMoveBackInY = false;
  target->set_position(Vector3(0, 1, 12));
  follow->ApplyInstant();
  EXPECT_EQ(P(rig->position()), "(0,4,12)");
}

TEST_F(FollowTargetTransformControllerTest, ApproachesAtLerpSpeedTimesTheFrameTime) {
  Create(Vector3(), Vector3(60, 0, 0));
  Step(1.0f / 60.0f);  // lerp speed 10 closes 1/6 of the gap
  EXPECT_NEAR(rig->position().x, 10.0f, 1e-4f);
  Step(1.0f / 60.0f);
  EXPECT_NEAR(rig->position().x, 10.0f + 50.0f / 6.0f, 1e-3f);
  Step(0.1f);  // factor 1: onto the goal
  EXPECT_EQ(P(rig->position()), "(60,0,0)");
  target->set_position(Vector3(90, 0, 0));
  Step(0.25f);  // factor clamped to 1
  EXPECT_EQ(P(rig->position()), "(90,0,0)");
}

TEST_F(FollowTargetTransformControllerTest, InPhysicsStepsTheFixedStepIsTheFrameTime) {
  Create(Vector3(), Vector3(60, 0, 0));
  follow->UseLateUpdate = false;
  Step(0.02f);  // one physics step of 0.02 s: factor 0.2
  EXPECT_NEAR(rig->position().x, 12.0f, 1e-4f);
}

TEST_F(FollowTargetTransformControllerTest, ApplyInstantUsesOffsetAndAxesWhileSetupUsesTheBareTarget) {
  Create(Vector3(2, 5, 0), Vector3(7, 1, 10));
  follow->IsSelfUpdating = false;  // no follow of its own in between
  follow->UsePositionOffset = true;
  follow->PositionOffset = Vector3(0, 3, -6);
  follow->FollowMode = Mode::YZ;
  follow->ApplyInstant();
  EXPECT_EQ(P(rig->position()), "(2,4,4)");
  follow->Setup();
  EXPECT_EQ(P(rig->position()), "(7,1,10)");
}

TEST_F(FollowTargetTransformControllerTest, FollowsAlwaysWhenSelfUpdatingElseOnlyBetweenSetupAndStop) {
  Create(Vector3(), Vector3(0, 0, 5));
  follow->IsInstant = true;
  Step();
  EXPECT_EQ(P(rig->position()), "(0,0,5)");  // before any set-up
  follow->IsSelfUpdating = false;
  target->set_position(Vector3(0, 0, 7));
  Step();
  EXPECT_EQ(P(rig->position()), "(0,0,5)");
  follow->UpdatePosition();  // same condition: nothing
  EXPECT_EQ(P(rig->position()), "(0,0,5)");
  follow->Setup();
  target->set_position(Vector3(0, 0, 9));
  Step();
  EXPECT_EQ(P(rig->position()), "(0,0,9)");
  follow->Stop();
  target->set_position(Vector3(0, 0, 11));
  Step();
  EXPECT_EQ(P(rig->position()), "(0,0,9)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(FollowTargetTransformControllerTest, MissingTargetOrRigDoesNothing) {
  Create(Vector3(1, 1, 1), Vector3(5, 5, 5));
  follow->set_Target(engine::Ref<engine::Transform>());
  follow->Setup();
  follow->ApplyInstant();
  Step();
  EXPECT_EQ(P(rig->position()), "(1,1,1)");
  follow->set_Target(target);
  follow->CameraTransform = nullptr;
  follow->ApplyInstant();
  Step();
  EXPECT_EQ(Problems(), "");
}

TEST_F(FollowTargetTransformControllerTest, RotationFollowCopiesTheTargetRotationThenTheOffset) {
  Create(Vector3(), Vector3());
  engine::Transform* pivot = Make("Pivot")->transform();
  follow->UseRotationFollow = true;
  follow->RotationFollowTransform = pivot;
  target->set_rotation(Quaternion::Euler(0, 90, 0));
  follow->ApplyInstant();
  EXPECT_TRUE(pivot->rotation() == Quaternion::Euler(0, 90, 0) * Quaternion::Euler(60, 0, 0));
  // The offset applies in the target's frame: the pivot's forward points right and 60° down.
  EXPECT_NEAR(pivot->forward().x, 0.5f, 1e-5f);
  EXPECT_NEAR(pivot->forward().y, -0.8660254f, 1e-5f);
}

TEST_F(FollowTargetTransformControllerTest, RotationCorrectionRunsOverItsTimeAndStopInterruptsIt) {
  Create(Vector3(), Vector3());
  follow->IsSelfUpdating = false;
  engine::Transform* pivot = Make("Pivot")->transform();
  follow->RotationFollowTransform = pivot;
  follow->CorrectRotation = Vector3(0, 90, 0);
  Step();
  follow->ApplyRotationCorrection();
  EXPECT_NEAR(Quaternion::Angle(pivot->rotation(), Quaternion::identity()), 0.0f, 1e-3f);  // the curve at 0
  StepFrames(30);
  EXPECT_NEAR(Quaternion::Angle(pivot->rotation(), Quaternion::identity()), 45.0f, 0.01f);  // ease at 0.5
  StepFrames(32);
  EXPECT_TRUE(pivot->rotation() == Quaternion::Euler(0, 90, 0));

  pivot->set_rotation(Quaternion::identity());
  follow->Setup();
  follow->ApplyRotationCorrection();
  StepFrames(10);
  const Quaternion reached = pivot->rotation();
  follow->Stop();
  StepFrames(60);
  EXPECT_TRUE(pivot->rotation() == reached);
  EXPECT_LT(Quaternion::Angle(reached, Quaternion::identity()), 45.0f);

  follow->CorrectRotationTime = 0.0f;  // at once, no division by zero
  follow->ApplyRotationCorrection();
  EXPECT_TRUE(pivot->rotation() == Quaternion::Euler(0, 90, 0));
}

TEST_F(FollowTargetTransformControllerTest, DesignerFieldsAreCopiedAndSetByName) {
  // A rig template: the follower, its rig and the player inside one hierarchy.
  engine::GameObject* root = Make("Rig root");
  follow = root->AddComponent<FollowTargetTransformController>();
  follow->CameraTransform = Make("Rig", root->transform())->transform();
  follow->_target = Make("Player", root->transform())->transform();
  follow->FollowMode = Mode::XZ;
  follow->CanMoveBackInY = false;
  follow->UsePositionOffset = true;
  follow->PositionOffset = Vector3(0, 5, -8);
  follow->CorrectRotationTime = 0.5f;
  auto* copy = engine::Instantiate(root)->GetComponent<FollowTargetTransformController>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FollowMode, Mode::XZ);
  EXPECT_FALSE(copy->CanMoveBackInY);
  EXPECT_EQ(P(copy->PositionOffset), "(0,5,-8)");
  EXPECT_FLOAT_EQ(copy->CorrectRotationTime, 0.5f);
  EXPECT_EQ(copy->CameraTransform->name(), "Rig");
  EXPECT_NE(copy->CameraTransform.get(), follow->CameraTransform.get());  // remapped into the copy
  EXPECT_EQ(copy->Target()->parent(), copy->transform());
  ASSERT_TRUE(copy->CorrectRotationCurve);
  EXPECT_NE(copy->CorrectRotationCurve.get(), follow->CorrectRotationCurve.get());
  EXPECT_FLOAT_EQ(copy->CorrectRotationCurve->Evaluate(0.5f), 0.5f);
  // By name, as data files and bound calls reach them.
  engine::Value mode;
  ASSERT_TRUE(engine::TypeRegistry::GetMember(copy, "FollowMode", mode).ok);
  EXPECT_EQ(engine::EnumRegistry::NameOf(mode.AsEnum().typeName, mode.AsEnum().number), "XZ");
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(copy, "ApplyInstant").ok);
  EXPECT_EQ(P(copy->CameraTransform->position()), P(copy->Target()->position() + Vector3(0, 0, -8)));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
