// Bridges to the engine's solvers: limb goals and weights per record, the solver target, the
// ragdoll switch following the bridge's enabled state.
#include <gtest/gtest.h>

#include "components/animation/IKBridges.h"
#include "engine/physics/tests/PhysicsTestKit.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds a small scene, adds a solver component and the bridge that drives it, then
// reads the solver's own fields or the resulting bone positions. The two biped bridges go through
// one shared template check, because their solvers differ in type but keep limbs with the same
// weights and target. The remaining tests cover a solve after one engine step, the handover from a
// target transform to a plain position, and a ragdoll that turns on and off with its bridge.
// Bridge fields are set before the call or step that reads them.
class IKBridgeTest : public engine::testing::PhysicsTest {
 public:
  GameObject* Target(const char* name) { return Make(name); }
  // Builds one record; a null target becomes an empty reference instead of being dereferenced.
  static AvatarIKGoalData Goal(AvatarIKGoal type, bool active, GameObject* target, float pw, float rw) {
    AvatarIKGoalData g;
    g.IsActive = active;
    g.AvatarIKGoalType = type;
    g.TargetTransform = engine::Ref<engine::Transform>(target ? target->transform() : nullptr);
    g.PositionWeight = pw;
    g.RotationWeight = rw;
    return g;
  }
  /// A three-bone arm along x from `at`, each bone 1 long.
  engine::IKLimb Arm(Vector3 at) {
    engine::IKLimb limb;
    GameObject* a = Make("Upper");
    // Positions are set from the root outwards: moving a parent later would carry its already
    // placed children along and change the bone spacing.
    a->transform()->set_position(at);
    GameObject* b = Make("Lower", a->transform());
    b->transform()->set_position(at + Vector3(1, 0, 0));
    GameObject* c = Make("End", b->transform());
    c->transform()->set_position(at + Vector3(2, 0, 0));
    limb.bone1 = engine::Ref<engine::Transform>(a->transform());
    limb.bone2 = engine::Ref<engine::Transform>(b->transform());
    limb.bone3 = engine::Ref<engine::Transform>(c->transform());
    return limb;
  }
};

// Runs the same sequence for either biped type. Limbs arrive as pointers to members, so
// `biped->*leftHand` picks the field at run time and a caller has to name only the bridge type.
// The left foot starts at weight 0.7 because a limb that was already at 0 could not show whether a
// refresh wrote to it.
template <class Bridge, class Biped, class Limb>
void CheckRecords(IKBridgeTest* self, GameObject* go, Biped* biped, Limb Biped::*leftHand,
                  Limb Biped::*rightFoot, Limb Biped::*leftFoot, GameObject* t1, GameObject* t2) {
  (biped->*leftFoot).positionWeight = 0.7f;
  (biped->*leftFoot).rotationWeight = 0.7f;
  (void)self;
  auto* bridge = go->AddComponent<Bridge>();
  // With the start refresh off, the explicit `Refresh` calls below are the steps under test.
  bridge->_refreshInStart = false;
  bridge->_avatarIKGoalDataList = {
      IKBridgeTest::Goal(AvatarIKGoal::LeftHand, true, t1, 0.5f, 0.25f),
      IKBridgeTest::Goal(AvatarIKGoal::RightFoot, false, t2, 1, 1),  // inactive: weights 0
      IKBridgeTest::Goal(AvatarIKGoal::LeftFoot, true, t2, 1, 1),
  };
  bridge->Refresh();  // IK not active yet: every listed limb at 0, targets untouched
  EXPECT_EQ((biped->*leftHand).positionWeight, 0);
  // The drop from 0.7 to 0 proves that an inactive bridge writes zeros to a listed limb instead of
  // skipping it.
  EXPECT_EQ((biped->*leftFoot).positionWeight, 0);
  EXPECT_EQ((biped->*leftFoot).rotationWeight, 0);
  EXPECT_FALSE((biped->*leftHand).target);
  bridge->SetIKActive(true);
  EXPECT_EQ((biped->*leftHand).positionWeight, 0);  // stored only; applied by the next refresh
  bridge->Refresh();
  EXPECT_EQ((biped->*leftHand).target.get(), t1->transform());
  // Position and rotation weights differ, 0.5 and 0.25, so swapping them in the bridge would fail
  // here.
  EXPECT_FLOAT_EQ((biped->*leftHand).positionWeight, 0.5f);
  EXPECT_FLOAT_EQ((biped->*leftHand).rotationWeight, 0.25f);
  EXPECT_EQ((biped->*rightFoot).positionWeight, 0);
  // The inactive record names t2 with weights of 1, yet neither its target nor its weights reach
  // the limb.
  EXPECT_FALSE((biped->*rightFoot).target);
  EXPECT_EQ((biped->*leftFoot).target.get(), t2->transform());
  EXPECT_FLOAT_EQ((biped->*leftFoot).positionWeight, 1);
}

TEST_F(IKBridgeTest, LimbBipedRecordsAndWeights) {
  GameObject* go = Make("Biped");
  auto* biped = go->AddComponent<engine::LimbBipedIK>();
  CheckRecords<BipedIKCustomJointwellBridgeController>(
      this, go, biped, &engine::LimbBipedIK::leftHand, &engine::LimbBipedIK::rightFoot,
      &engine::LimbBipedIK::leftFoot, Target("T1"), Target("T2"));
  EXPECT_EQ(go->GetComponent<BipedIKCustomJointwellBridgeController>()->_bipedIK.get(),
            biped);  // own, when placed
}

TEST_F(IKBridgeTest, FullBodyRecordsAndWeights) {
  GameObject* go = Make("Body");
  auto* biped = go->AddComponent<engine::FullBodyBipedIK>();
  CheckRecords<FullBodyBipedIKCustomJointwellBridgeController>(
      this, go, biped, &engine::FullBodyBipedIK::leftHand, &engine::FullBodyBipedIK::rightFoot,
      &engine::FullBodyBipedIK::leftFoot, Target("T1"), Target("T2"));
}

TEST_F(IKBridgeTest, RefreshInStartDrivesTheSolverThatFrame) {
  GameObject* go = Make("Biped");
  auto* biped = go->AddComponent<engine::LimbBipedIK>();
  biped->leftHand.limb = Arm({0, 0, 0});
  // Starts at zero weight, so the arm can reach the goal only if the bridge raises the weight
  // during the step.
  biped->leftHand.positionWeight = 0;
  GameObject* target = Target("Goal");
  // The goal lies √2 ≈ 1.41 from the shoulder, within the arm's reach of 2, so the end bone can
  // land on it exactly.
  target->transform()->set_position({1, 1, 0});
  auto* bridge = go->AddComponent<BipedIKCustomJointwellBridgeController>();
  bridge->_ikActive = true;
  bridge->_avatarIKGoalDataList = {Goal(AvatarIKGoal::LeftHand, true, target, 1, 0)};
  // A single step has to cover both the bridge's start and the solve; a refresh that came after
  // the solver would leave the arm straight.
  Step();
  EXPECT_LT(Vector3::Distance(biped->leftHand.limb.bone3->position(), {1, 1, 0}), 1e-3f);
}

TEST_F(IKBridgeTest, SolverTargetPositionTakesOverFromATargetTransform) {
  GameObject* go = Make("Arm");
  auto* ik = go->AddComponent<engine::LimbIK>();
  ik->solver.limb = Arm({0, 0, 0});
  GameObject* old = Target("Old");
  // The old target is also within reach, at distance 2, so a solver still following it would
  // visibly pull the hand to the wrong place.
  old->transform()->set_position({0, 2, 0});
  ik->solver.target = engine::Ref<engine::Transform>(old->transform());
  auto* bridge = go->AddComponent<IKCustomJointwellBridgeController>();
  bridge->IK = engine::Ref<engine::LimbIK>(ik);
  bridge->SetTargetPosition({1.5f, 0.5f, 0});
  // The reference has to be emptied as well as the position set, so that the old transform no
  // longer decides the goal.
  EXPECT_FALSE(ik->solver.target);
  EXPECT_EQ(ik->solver.targetPosition(), Vector3(1.5f, 0.5f, 0));
  GameObject* from = Target("From");
  // This point is about 1.58 from the shoulder and so reachable, and it differs from both earlier
  // goals.
  from->transform()->set_position({0.5f, 1.5f, 0});
  bridge->TargetTransform = engine::Ref<engine::Transform>(from->transform());
  bridge->SetTargetPositionFromTransform();
  Step();
  // The old target is about 0.71 away from this point, far outside the tolerance, so a pass means
  // the new position won.
  EXPECT_LT(Vector3::Distance(ik->solver.limb.bone3->position(), {0.5f, 1.5f, 0}), 1e-3f);
}

TEST_F(IKBridgeTest, RagdollSwitchFollowsTheBridge) {
  GameObject* character = Make("Character");
  GameObject* bone = Box("Bone", {0, 1, 0}, Vector3::one(), false, character->transform());
  Body(bone);
  auto* ragdoll = character->AddComponent<engine::RagdollSwitch>();
  GameObject* holder = Make("Bridge");
  // The holder stays inactive while the bridge is added, so the bridge is first enabled after its
  // ragdoll reference is set.
  holder->SetActive(false);
  auto* bridge = holder->AddComponent<RagdollUtilityJointwellBridgeController>();
  bridge->RagdollUtility = engine::Ref<engine::RagdollSwitch>(ragdoll);
  // Switched off beforehand, so the change seen after activation comes from the bridge.
  ragdoll->set_ragdoll(false);
  holder->SetActive(true);
  EXPECT_TRUE(ragdoll->ragdoll());
  EXPECT_FALSE(bone->GetComponent<engine::Rigidbody>()->isKinematic());
  bridge->set_enabled(false);
  EXPECT_FALSE(ragdoll->ragdoll());
  // A kinematic body is not moved by forces, which hands the bone back from the simulation.
  EXPECT_TRUE(bone->GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
