// One-shot operations on one rigid body: forces, torques, collision detection mode, constraints.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Adds a (possibly random, possibly local) force to a body, making it dynamic first.
class RigidbodyAddForceEffect : public engine::Behaviour {
 public:
  /// The body (own by default).
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// The force, or one end of the random blend.
  engine::Vector3 Force;
  /// Blends `Force` and `Force2` at one random fraction while on.
  bool UseRandomForce = false;
  /// The other end of the random blend.
  engine::Vector3 Force2;
  /// How the force applies.
  engine::ForceMode ForceMode = engine::ForceMode::Impulse;
  /// Maps the force from the body's local space to world space while on.
  bool IsForceLocal = false;
  /// Runs `Execute` when enabled.
  bool ExecuteInEnable = false;

  /// `Force`, or the blend of `Force` and `Force2` at one uniform draw.
  engine::Vector3 FinalForce() const;
  /// Makes the body dynamic and adds the force at its centre.
  void Execute();
  /// The same, at the world position of `positionTransformReference`.
  void ExecuteAt(engine::Transform* positionTransformReference);
  /// The same as `ExecuteAt`.
  void Execute(engine::Transform* positionTransformReference) { ExecuteAt(positionTransformReference); }
  void Reset();
  void OnEnable() override;

 private:
  bool Prepare(engine::Vector3& force);
};

/// Adds a (possibly random) torque relative to a body; leaves its kinematic flag alone.
class RigidbodyAddRotationTorqueEffect : public engine::Behaviour {
 public:
  /// The body (own by default).
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// The torque, or one end of the random blend.
  engine::Vector3 Force;
  /// Blends `Force` and `Force2` at one random fraction while on.
  bool UseRandomForce = false;
  /// The other end of the random blend.
  engine::Vector3 Force2;
  /// How the torque applies.
  engine::ForceMode ForceMode = engine::ForceMode::Impulse;
  /// Runs `Execute` when enabled.
  bool ExecuteInEnable = false;

  /// `Force`, or the blend of `Force` and `Force2` at one uniform draw.
  engine::Vector3 FinalForce() const;
  /// Adds the torque relative to the body.
  void Execute();
  void Reset();
  void OnEnable() override;
};

/// Sets a body's collision detection mode.
class RigidbodySetCollisionDetectionModeEffect : public engine::Behaviour {
 public:
  /// The body (own by default).
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// The mode set.
  engine::CollisionDetectionMode Mode = engine::CollisionDetectionMode::Continuous;
  /// Sets the mode when the body exists.
  void Execute();
  void Reset();
};

/// Sets, clears or flips groups of a body's constraint flags.
class RigidbodySetConstraintsEffect : public engine::Behaviour {
 public:
  /// The body (own by default).
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// Flips all six freeze flags.
  void ToggleAllConstraints() { Toggle(126); }
  /// Flips the three rotation flags.
  void ToggleAllRotationConstraints() { Toggle(112); }
  /// Flips the three position flags.
  void ToggleAllPositionConstraints() { Toggle(14); }
  /// Sets or clears all six flags.
  void SetAllConstraints(bool value) { Set(126, value); }
  /// Sets or clears the rotation flags, keeping the others.
  void SetAllRotationConstraints(bool value) { Set(112, value); }
  /// Sets or clears the position flags, keeping the others.
  void SetAllPositionConstraints(bool value) { Set(14, value); }
  void Reset();

 private:
  void Toggle(int group);
  void Set(int group, bool value);
};
