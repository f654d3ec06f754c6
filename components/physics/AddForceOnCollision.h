// Pushes every body around this object away from it when a collision begins.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// On any collision, pushes the bodies of every collider within a sphere away from its centre.
class AddForceOnCollision : public engine::Behaviour {
 public:
  /// The centre body (own by default).
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// Strength of each push.
  float ForceAmount = 100;
  /// How the push applies.
  engine::ForceMode ForceMode = engine::ForceMode::Impulse;
  /// Only colliders on `CastMask` layers while on.
  bool UseCastMask = false;
  /// Layers of the sphere query.
  engine::LayerMask CastMask;
  /// Radius of the sphere query.
  float CastSphereRadius = 2;
  /// Skips `MyRigidbody` while on.
  bool IgnoreSelf = true;

  void Reset();
  /// Pushes the bodies around.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The query sphere.
  void OnDrawGizmosSelected() override;
};
