// Thin bridges from editor-wired events and settings to the engine's inverse-kinematics solvers
// and its ragdoll switch.
#pragma once

#include <vector>

#include "engine/anim/BipedIK.h"
#include "engine/math/Vector3.h"
#include "engine/nav/RagdollSwitch.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"

/// The four limb goals, by their stored numbers.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

/// One limb's goal as designers set it.
class AvatarIKGoalData : public engine::Record {
 public:
  /// The limb takes this goal while on (and the bridge's IK is active).
  bool IsActive = false;
  /// Which limb.
  AvatarIKGoal AvatarIKGoalType = AvatarIKGoal::LeftFoot;
  /// The limb's target.
  engine::Ref<engine::Transform> TargetTransform;
  /// How far the limb's end goes to the target.
  float PositionWeight = 0;
  /// How far the limb's end turns to the target.
  float RotationWeight = 0;
};

/// Sets the target position of a limb solver.
class IKCustomJointwellBridgeController : public engine::Behaviour {
 public:
  /// The solver component.
  engine::Ref<engine::LimbIK> IK;
  /// Source of `SetTargetPositionFromTransform`.
  engine::Ref<engine::Transform> TargetTransform;
  /// The solver aims at `targetPosition` (a target transform it had is let go).
  void SetTargetPosition(engine::Vector3 targetPosition);
  /// The same with `TargetTransform`'s world position.
  void SetTargetPositionFromTransform();
};

/// Switches a ragdoll on while enabled and off while disabled.
class RagdollUtilityJointwellBridgeController : public engine::Behaviour {
 public:
  /// The switch.
  engine::Ref<engine::RagdollSwitch> RagdollUtility;
  void OnEnable() override;
  void OnDisable() override;
};

/// Applies limb goals to the four solvers of a limb-based biped.
class BipedIKCustomJointwellBridgeController : public engine::Behaviour {
 public:
  /// The biped (own when placed).
  engine::Ref<engine::LimbBipedIK> _bipedIK;
  /// Goals apply while on; otherwise every listed limb's weights are 0.
  bool _ikActive = false;
  /// Refreshes when the component starts.
  bool _refreshInStart = true;
  /// The limb goals.
  std::vector<AvatarIKGoalData> _avatarIKGoalDataList;
  /// Stores the switch; the next `Refresh` applies it.
  void SetIKActive(bool value) { _ikActive = value; }
  /// Applies every goal.
  void Refresh();
  void Start() override;
  void Reset();
};

/// Applies limb goals to the four effectors of a full-body biped.
class FullBodyBipedIKCustomJointwellBridgeController : public engine::Behaviour {
 public:
  /// The biped (own when placed).
  engine::Ref<engine::FullBodyBipedIK> _fullBodyBipedIK;
  /// Goals apply while on; otherwise every listed limb's weights are 0.
  bool _ikActive = false;
  /// Refreshes when the component starts.
  bool _refreshInStart = true;
  /// The limb goals.
  std::vector<AvatarIKGoalData> _avatarIKGoalDataList;
  /// Stores the switch; the next `Refresh` applies it.
  void SetIKActive(bool value) { _ikActive = value; }
  /// Applies every goal.
  void Refresh();
  void Start() override;
  void Reset();
};

ENGINE_ENUM_NAME(AvatarIKGoal, "AvatarIKGoal")
