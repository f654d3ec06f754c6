// The solver, ragdoll-switch and limb-goal bridges.
#include "components/animation/IKBridges.h"

#include "engine/reflect/TypeRegistry.h"

namespace {

// Sets one limb's target and weights, or zeroes its weights leaving the target alone.
template <class Limb>
void ApplyGoal(Limb& limb, const AvatarIKGoalData& goal, bool active) {
  // Both switches have to be on, so a Refresh after SetIKActive(false) releases every listed limb,
  // even those whose own goal is active. An active goal with an empty TargetTransform still
  // overwrites the limb's target.
  if (active && goal.IsActive) {
    limb.target = goal.TargetTransform;
    limb.positionWeight = goal.PositionWeight;
    limb.rotationWeight = goal.RotationWeight;
  } else {
    limb.positionWeight = 0;
    limb.rotationWeight = 0;
  }
}

// Shared by both biped bridges; pick maps a goal type to a limb, and a null result skips that
// goal. Goals are applied in list order, so the last entry for a limb wins: an active LeftHand
// followed by an inactive LeftHand ends with weights 0. Limbs that no goal names keep their
// present settings.
template <class Biped, class Pick>
void RefreshAll(Biped* biped, const std::vector<AvatarIKGoalData>& goals, bool active, Pick pick) {
  if (!biped) return;
  for (const AvatarIKGoalData& goal : goals)
    if (auto* limb = pick(*biped, goal.AvatarIKGoalType)) ApplyGoal(*limb, goal, active);
}

// The biped's limb for a goal: a `LimbBipedIK`'s solver or a `FullBodyBipedIK`'s effector, which both
// name their four limbs alike.
template <class Biped>
auto LimbOf(Biped& b, AvatarIKGoal g) -> decltype(&b.leftFoot) {
  // The returned pointer refers to a member of the biped, so it must not outlive it. The return
  // type comes from leftFoot, so all four limbs need to share one type.
  switch (g) {
    case AvatarIKGoal::LeftFoot:
      return &b.leftFoot;
    case AvatarIKGoal::RightFoot:
      return &b.rightFoot;
    case AvatarIKGoal::LeftHand:
      return &b.leftHand;
    case AvatarIKGoal::RightHand:
      return &b.rightHand;
  }
  return nullptr;  // a number from data outside the four goals
}

}  // namespace

void IKCustomJointwellBridgeController::SetTargetPosition(engine::Vector3 targetPosition) {
  if (!IK) return;
  // A target transform would win over the position, so the bridge takes the target over.
  IK->solver.target = engine::Ref<engine::Transform>();
  IK->solver.position = targetPosition;
}

// Samples the position at the moment of the call; if TargetTransform moves later, the solver keeps
// the old point until this is called again.
void IKCustomJointwellBridgeController::SetTargetPositionFromTransform() {
  if (TargetTransform) SetTargetPosition(TargetTransform->position());
}

// The component's enabled state is the control here: together with OnDisable it keeps the switch
// in step, and an empty reference is ignored.
void RagdollUtilityJointwellBridgeController::OnEnable() {
  if (RagdollUtility) RagdollUtility->set_ragdoll(true);
}

void RagdollUtilityJointwellBridgeController::OnDisable() {
  if (RagdollUtility) RagdollUtility->set_ragdoll(false);
}

// Overwrites any earlier assignment, even with nothing when this object has no such component;
// Refresh then does nothing.
void BipedIKCustomJointwellBridgeController::Reset() {
  _bipedIK = engine::Ref<engine::LimbBipedIK>(GetComponent<engine::LimbBipedIK>());
}

// With the flag off, the solvers keep their own settings until something calls Refresh.
void BipedIKCustomJointwellBridgeController::Start() {
  if (_refreshInStart) Refresh();
}

// A one-time push: later edits to the goals or to _ikActive reach the solvers only through another
// call.
void BipedIKCustomJointwellBridgeController::Refresh() {
  RefreshAll(_bipedIK.get(), _avatarIKGoalDataList, _ikActive, LimbOf<engine::LimbBipedIK>);
}

void FullBodyBipedIKCustomJointwellBridgeController::Reset() {
  _fullBodyBipedIK = engine::Ref<engine::FullBodyBipedIK>(GetComponent<engine::FullBodyBipedIK>());
}

void FullBodyBipedIKCustomJointwellBridgeController::Start() {
  if (_refreshInStart) Refresh();
}

// Uses the same path as the limb-based bridge, which works because an effector also has target,
// positionWeight and rotationWeight.
void FullBodyBipedIKCustomJointwellBridgeController::Refresh() {
  RefreshAll(_fullBodyBipedIK.get(), _avatarIKGoalDataList, _ikActive, LimbOf<engine::FullBodyBipedIK>);
}

// A further goal needs an entry here and a case in LimbOf; without the case LimbOf returns null
// and the goal is silently skipped.
ENGINE_ENUM_VALUES(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

ENGINE_REGISTER_TYPE(AvatarIKGoalData) {
  using T = AvatarIKGoalData;
  type.Field("IsActive", &T::IsActive);
  type.Field("AvatarIKGoalType", &T::AvatarIKGoalType);
  type.Field("TargetTransform", &T::TargetTransform);
  type.Field("PositionWeight", &T::PositionWeight);
  type.Field("RotationWeight", &T::RotationWeight);
}
ENGINE_REGISTER_TYPE(IKCustomJointwellBridgeController) {
  using T = IKCustomJointwellBridgeController;
  type.Base<engine::Behaviour>();
  type.Field("IK", &T::IK);
  type.Field("TargetTransform", &T::TargetTransform);
  type.Method("SetTargetPosition", &T::SetTargetPosition);
  type.Method("SetTargetPositionFromTransform", &T::SetTargetPositionFromTransform);
}
ENGINE_REGISTER_TYPE(RagdollUtilityJointwellBridgeController) {
  type.Base<engine::Behaviour>();
  type.Field("RagdollUtility", &RagdollUtilityJointwellBridgeController::RagdollUtility);
}
// The registered names are plain strings, so renaming a member in C++ does not change them.
ENGINE_REGISTER_TYPE(BipedIKCustomJointwellBridgeController) {
  using T = BipedIKCustomJointwellBridgeController;
  type.Base<engine::Behaviour>();
  type.Field("_bipedIK", &T::_bipedIK);
  type.Field("_ikActive", &T::_ikActive);
  type.Field("_refreshInStart", &T::_refreshInStart);
  type.Field("_avatarIKGoalDataList", &T::_avatarIKGoalDataList);
  type.Method("SetIKActive", &T::SetIKActive);
  type.Method("Refresh", &T::Refresh);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(FullBodyBipedIKCustomJointwellBridgeController) {
  using T = FullBodyBipedIKCustomJointwellBridgeController;
  type.Base<engine::Behaviour>();
  type.Field("_fullBodyBipedIK", &T::_fullBodyBipedIK);
  type.Field("_ikActive", &T::_ikActive);
  type.Field("_refreshInStart", &T::_refreshInStart);
  type.Field("_avatarIKGoalDataList", &T::_avatarIKGoalDataList);
  type.Method("SetIKActive", &T::SetIKActive);
  type.Method("Refresh", &T::Refresh);
  type.Reset(&T::Reset);
}
