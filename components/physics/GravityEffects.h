// Extra constant gravity on one body, and the world's gravity set from a scene.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Adds `Gravity` as an acceleration every physics step to a dynamic body.
class ConstantGravityForce : public engine::Behaviour {
 public:
  /// The body (own by default).
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// Takes the world's gravity times `GravityScale` at wake while on.
  bool UsePhysicsGravity = true;
  /// Scale of the world's gravity.
  float GravityScale = 1;
  /// The acceleration added.
  engine::Vector3 Gravity{0, -9.81f, 0};

  /// The body.
  engine::Rigidbody* MyRigidbody() const { return _myRigidbody.get(); }
  /// Replaces the body.
  void set_MyRigidbody(engine::Rigidbody* body) { _myRigidbody = engine::Ref<engine::Rigidbody>(body); }

  void Reset();
  void Awake() override;
  void FixedUpdate() override;
};

/// Sets the world's gravity to `GravityScale` × `GravityVector`.
class GravityRuntimeManager : public engine::Behaviour {
 public:
  /// Length (and sign) of the gravity.
  float GravityScale = -9.81f;
  /// Direction of the gravity.
  engine::Vector3 GravityVector{0, 1, 0};

  void Awake() override { SetGravity(); }
  /// Writes the world's gravity.
  void SetGravity();
};
