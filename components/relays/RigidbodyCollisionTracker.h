// Raises an event when its body starts a collision while moving or turning faster than a threshold.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"

/// Hard-hit detector.
class RigidbodyCollisionTracker : public engine::Behaviour {
 public:
  /// The watched body (the own one when first placed).
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// Speed above which a collision counts, m/s (strictly greater).
  float VelocityThreshold = 0.1f;
  /// Angular speed above which a collision counts, rad/s (strictly greater).
  float AngularVelocityThreshold = 0.1f;
  /// Raised at a collision start while the body is above either threshold.
  engine::WiredEvent<> OnCollisionAboveThreshold;

  /// Takes the own rigid body.
  void Reset();
  /// Compares the body's speeds with the thresholds.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
