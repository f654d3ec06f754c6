// One-shot transform and body changes: random rotations (uniform, within Euler limits, from a
// list, over several transforms), a fixed local scale and a rigid body's velocity.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

/// Gives a transform a random rotation.
class SetRandomRotation : public engine::Behaviour {
 public:
  /// Execute whenever enabled.
  bool SetOnEnable = true;
  /// Draw uniformly from all rotations, else within the Euler limits.
  bool RandomUniform = true;
  /// Set the local rotation, else the world rotation.
  bool UseLocalRotation = false;
  /// Lower Euler limits, degrees.
  engine::Vector3 RotationLimitMin;
  /// Upper Euler limits, degrees.
  engine::Vector3 RotationLimitMax;
  /// The transform turned (the own one when first placed).
  engine::Ref<engine::Transform> Transform;

  /// Fills `Transform`.
  void Reset();
  /// `Execute` when `SetOnEnable`.
  void OnEnable() override;
  /// Draws and sets one rotation.
  void Execute();
};

/// Gives a transform one of a list of Euler rotations, picked at random.
class SetRandomRotationFromEulerListEffect : public engine::Behaviour {
 public:
  /// The transform turned.
  engine::Ref<engine::Transform> Transform;
  /// Set the local rotation, else the world rotation.
  bool IsLocal = false;
  /// Execute whenever enabled.
  bool ExecuteOnEnable = false;
  /// The Euler rotations (degrees) picked from.
  std::vector<engine::Vector3> RotationList;

  /// `Execute` when `ExecuteOnEnable`.
  void OnEnable() override;
  /// Picks and sets one entry; an empty list is one warning and nothing changes.
  void Execute();
};

/// Gives every listed transform a random rotation, shared or each its own.
class SetRandomRotationMultipleTransforms : public engine::Behaviour {
 public:
  /// Execute whenever enabled.
  bool SetOnEnable = true;
  /// Draw uniformly from all rotations, else within the Euler limits.
  bool RandomUniform = true;
  /// Set local rotations, else world rotations.
  bool UseLocalRotation = false;
  /// One draw for all transforms, else one per transform.
  bool UseSameRotationForAllTransforms = true;
  /// Lower Euler limits, degrees.
  engine::Vector3 RotationLimitMin;
  /// Upper Euler limits, degrees.
  engine::Vector3 RotationLimitMax;
  /// The transforms turned (entries that no longer exist are skipped).
  std::vector<engine::Ref<engine::Transform>> TransformList;

  /// `Execute` when `SetOnEnable`.
  void OnEnable() override;
  /// Draws and sets the rotations.
  void Execute();
};

/// Sets a transform's local scale.
class SetTransformScale : public engine::Behaviour {
 public:
  /// The transform scaled (the own one when first placed).
  engine::Ref<engine::Transform> Transform;
  /// The scale of `SetScale()`.
  engine::Vector3 CustomScale{1, 1, 1};
  /// Fills `Transform`.
  void Reset();
  /// Sets `CustomScale`.
  void SetScale() { SetScale(CustomScale); }
  /// Sets `scale` (by name: "SetScaleValue").
  void SetScale(engine::Vector3 scale);
};

/// Sets a rigid body's velocity.
class SetRigidbodyVelocityEffect : public engine::Behaviour {
 public:
  /// The body.
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// The velocity of `SetCustomVelocity`.
  engine::Vector3 CustomVelocity;
  /// Velocity zero.
  void SetVelocityToZero() { SetVelocity(engine::Vector3()); }
  /// Velocity `CustomVelocity`.
  void SetCustomVelocity() { SetVelocity(CustomVelocity); }
  /// Velocity `velocity`.
  void SetVelocity(engine::Vector3 velocity);
};

namespace transform_effects {
/// A rotation drawn uniformly from all rotations, or as Euler angles x, y, z (drawn in that order)
/// within the limits.
engine::Quaternion Draw(bool uniform, const engine::Vector3& min, const engine::Vector3& max);
}  // namespace transform_effects
