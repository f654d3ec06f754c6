// The biped solvers: four limb solvers each reaching their own target, and the full-body solver
// whose body follows effectors beyond reach; weights of 0 leave the animated pose untouched.
#include "engine/anim/BipedIK.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"

namespace {

using engine::FullBodyBipedIK;
using engine::IKLimb;
using engine::LimbBipedIK;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// A stick figure: hips at (0, 1, 0), legs of two 0.5 bones down from it, arms of two 0.3 bones
// sideways from the chest; every joint slightly bent so that the bend side is known.
class BipedFixture : public engine::testing::EngineTest {
 protected:
  // The offsets are local to each parent. The chest is at (0, 1.5, 0), so the left arm starts at
  // (-0.1, 1.5, 0) and ends at (-0.7, 1.5, 0.02). The 0.02 gives each joint its bend.
  BipedFixture() {
    body = Make("Hips")->transform();
    body->set_position({0, 1, 0});
    Transform* chest = Make("Chest", body)->transform();
    chest->set_localPosition({0, 0.5f, 0});
    limbs[0] = Limb("LeftArm", chest, {-0.1f, 0, 0}, {-0.3f, 0, 0.02f}, {-0.3f, 0, 0});
    limbs[1] = Limb("RightArm", chest, {0.1f, 0, 0}, {0.3f, 0, 0.02f}, {0.3f, 0, 0});
    limbs[2] = Limb("LeftLeg", body, {-0.1f, 0, 0}, {0, -0.5f, 0.02f}, {0, -0.5f, 0});
    limbs[3] = Limb("RightLeg", body, {0.1f, 0, 0}, {0, -0.5f, 0.02f}, {0, -0.5f, 0});
  }
  // Each bone is a child of the one before, so turning an upper bone carries the rest of the limb
  // along, as IKLimb expects.
  IKLimb Limb(const std::string& name, Transform* parent, Vector3 root, Vector3 mid, Vector3 end) {
    IKLimb l;
    Transform* a = Make(name + "1", parent)->transform();
    a->set_localPosition(root);
    Transform* b = Make(name + "2", a)->transform();
    b->set_localPosition(mid);
    Transform* c = Make(name + "3", b)->transform();
    c->set_localPosition(end);
    l.bone1 = Ref<Transform>(a);
    l.bone2 = Ref<Transform>(b);
    l.bone3 = Ref<Transform>(c);
    return l;
  }
  // The body and the three bones of each limb, 13 points. A turn of a first or second bone shows
  // in the points below it; a turn of an end bone does not, so tests must check that rotation
  // themselves.
  std::vector<Vector3> Positions() const {
    std::vector<Vector3> out{body->position()};
    for (const IKLimb& l : limbs)
      for (const auto* t : {&l.bone1, &l.bone2, &l.bone3}) out.push_back((*t)->position());
    return out;
  }
  // The straight-limb length, about 0.6 for an arm and 1.0 for a leg. Turning bones doesn't change
  // it, so it may be taken before or after a solve.
  static float Reach(const IKLimb& l) {
    return Vector3::Distance(l.bone1->position(), l.bone2->position()) +
           Vector3::Distance(l.bone2->position(), l.bone3->position());
  }
  Transform* body;
  IKLimb limbs[4];  // left hand, right hand, left foot, right foot
};

using LimbBipedIKTest = BipedFixture;

TEST_F(LimbBipedIKTest, EachOfTheFourLimbsReachesItsOwnTarget) {
  auto* ik = Make("Rig")->AddComponent<LimbBipedIK>();
  // Must follow the order of `limbs`. The targets all lie within reach: the left hand's is about
  // 0.37 from its shoulder, against a reach of 0.6. An IKSolver's position weight starts at 1, so
  // setting the position is enough.
  engine::IKSolver* solvers[] = {&ik->leftHand, &ik->rightHand, &ik->leftFoot, &ik->rightFoot};
  const Vector3 targets[] = {
      {-0.4f, 1.6f, 0.2f}, {0.45f, 1.3f, 0.1f}, {-0.2f, 0.2f, 0.3f}, {0.2f, 0.3f, -0.2f}};
  for (int i = 0; i < 4; ++i) {
    solvers[i]->limb = limbs[i];
    solvers[i]->position = targets[i];
  }
  Step();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Vector3::Distance(limbs[i].bone3->position(), targets[i]), 2e-3f);
  }
  EXPECT_EQ(body->position(), Vector3(0, 1, 0)) << "limb solvers never move the body";
}

TEST_F(LimbBipedIKTest, WithEveryWeightZeroThePoseIsUntouched) {
  auto* ik = Make("Rig")->AddComponent<LimbBipedIK>();
  for (engine::IKSolver* s : {&ik->leftHand, &ik->rightHand, &ik->leftFoot, &ik->rightFoot}) {
    s->position = {3, 3, 3};
    s->positionWeight = 0;
    s->rotationWeight = 0;
  }
  // Only two solvers get bones. These stop at the zero weights, the other two at their incomplete
  // limbs, so both early returns are covered.
  ik->leftHand.limb = limbs[0];
  ik->rightFoot.limb = limbs[3];
  const std::vector<Vector3> before = Positions();
  StepFrames(3);
  EXPECT_EQ(Positions(), before);
}

class FullBodyBipedIKTest : public BipedFixture {
 protected:
  // Effector weights start at 0, so the rig changes nothing until a test raises one.
  FullBodyBipedIK* Rig() {
    auto* ik = Make("Rig")->AddComponent<FullBodyBipedIK>();
    ik->body = Ref<Transform>(body);
    ik->leftHandLimb = limbs[0];
    ik->rightHandLimb = limbs[1];
    ik->leftFootLimb = limbs[2];
    ik->rightFootLimb = limbs[3];
    return ik;
  }
};

TEST_F(FullBodyBipedIKTest, ReachableEffectorsMoveTheLimbsAndNotTheBody) {
  FullBodyBipedIK* ik = Rig();
  ik->leftHand.position = {-0.4f, 1.6f, 0.2f};
  ik->leftHand.positionWeight = 1;
  ik->rightFoot.position = {0.2f, 0.3f, -0.2f};
  ik->rightFoot.positionWeight = 1;
  ik->rightFoot.rotation = Quaternion::Euler(30, 0, 0);
  ik->rightFoot.rotationWeight = 1;
  // Neither goal is beyond its limb's reach, so the shift is zero and the body must stay exactly
  // where it was, hence the exact comparison.
  Step();
  EXPECT_EQ(body->position(), Vector3(0, 1, 0));
  EXPECT_LT(Vector3::Distance(limbs[0].bone3->position(), {-0.4f, 1.6f, 0.2f}), 2e-3f);
  EXPECT_LT(Vector3::Distance(limbs[3].bone3->position(), {0.2f, 0.3f, -0.2f}), 2e-3f);
  EXPECT_TRUE(limbs[3].bone3->rotation() == Quaternion::Euler(30, 0, 0));
}

TEST_F(FullBodyBipedIKTest, AnUnreachableEffectorDragsTheBodyUntilItsLimbReaches) {
  FullBodyBipedIK* ik = Rig();
  Transform* target = Make("Grab")->transform();
  target->set_position({-2, 1.5f, 0});
  ik->leftHand.target = Ref<Transform>(target);
  ik->leftHand.positionWeight = 1;
  // The target is 1.9 from the shoulder and the arm reaches 0.6, so the body moves about 1.3 to
  // the left. That leaves the shoulder one arm's length from the target, with the arm straight.
  Step();
  EXPECT_LT(body->position().x, -1.0f) << "pulled toward the target";
  EXPECT_LT(Vector3::Distance(limbs[0].bone3->position(), target->position()), 2e-3f);
  EXPECT_NEAR(Vector3::Distance(limbs[0].bone1->position(), limbs[0].bone3->position()), Reach(limbs[0]),
              1e-3f);
}

TEST_F(FullBodyBipedIKTest, OppositePullsCancelAndHalfThePullMovesHalfAsFar) {
  FullBodyBipedIK* ik = Rig();
  ik->leftHand.position = {-3, 1.5f, 0};
  ik->rightHand.position = {3, 1.5f, 0};
  ik->leftHand.positionWeight = ik->rightHand.positionWeight = 1;
  // Each hand's goal is about 2.3 beyond reach, in opposite directions and at equal weight, so the
  // two shifts add up to nothing.
  Step();
  EXPECT_NEAR(body->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body->position().y, 1.0f, 1e-4f);

  ik->rightHand.positionWeight = 0;
  ik->bodyPull = 0.5f;
  body->set_position({0, 1, 0});
  // Taken after the body is put back and before the step, which moves the shoulder. About 2.3
  // beyond reach at half pull gives a move of about 1.15.
  const float beyond = Vector3::Distance(limbs[0].bone1->position(), {-3, 1.5f, 0}) - Reach(limbs[0]);
  Step();
  EXPECT_NEAR(Vector3::Distance(body->position(), {0, 1, 0}), beyond * 0.5f, 1e-3f);
}

TEST_F(FullBodyBipedIKTest, WeightsOfZeroOrNaNLeaveTheAnimatedPose) {
  FullBodyBipedIK* ik = Rig();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A goal this far off would visibly drag the body and limbs if a NaN weight counted as anything
  // but 0.
  ik->leftHand.position = ik->rightHand.position = ik->leftFoot.position = ik->rightFoot.position = {5, 5, 5};
  ik->leftHand.positionWeight = nan;
  ik->rightFoot.rotationWeight = nan;
  ik->rightFoot.rotation = Quaternion::Euler(0, 90, 0);
  const std::vector<Vector3> before = Positions();
  StepFrames(2);
  EXPECT_EQ(Positions(), before);
  // `Positions` can't show a turn of the foot bone, so a leaking rotation weight would only be
  // seen here.
  EXPECT_TRUE(limbs[3].bone3->rotation() == Quaternion::identity());
}

}  // namespace
