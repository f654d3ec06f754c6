// Turns a rigid body by Euler speeds with kinematic rotation moves, every physics step.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Every physics step the body moves to step × rotation with `IsLocal`, rotation × step without it.
class ObjectRotatorPhysics : public engine::Behaviour {
 public:
  /// The body turned (its own body, taken at start when empty).
  engine::Ref<engine::Rigidbody> _myRB;
  /// Euler degrees per second.
  engine::Vector3 RotationSpeed{0.0f, 1.0f, 0.0f};
  /// Pre-multiplies the step (world axes) instead of post-multiplying it (own axes).
  bool IsLocal = false;

  /// Takes its own body when none is set.
  void Start() override;
  /// Moves the body's rotation by one step.
  void FixedUpdate() override;
};
