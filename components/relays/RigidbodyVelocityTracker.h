// Raises events when its body's speed crosses a threshold, checked every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"

/// Speed-crossing detector with a remembered side (`IsLower`).
class RigidbodyVelocityTracker : public engine::Behaviour {
 public:
  /// The watched body (the own one when first placed).
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// Speed below which the body is "lower", m/s (strictly below; exactly at it counts as higher).
  float VelocityThreshold = 0.1f;
  /// The side of the last report: true while the body is known to be slower than the threshold.
  bool IsLower = true;
  /// Raised when the body reaches or passes the threshold after being lower.
  engine::WiredEvent<> OnHigherVelocityAchieved;
  /// Raised when the body drops below the threshold after being higher.
  engine::WiredEvent<> OnLowerVelocityAchieved;

  /// Takes the own rigid body.
  void Reset();
  /// Compares the speed with the threshold and reports a change of side.
  void FixedUpdate() override;
};
