// Turns its own 2D rigid body at a constant angular speed, every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"

/// Every physics step the body moves to its angle + `RotationSpeed` × fixed delta.
class ObjectRotatorPhysics2D : public engine::Behaviour {
 public:
  /// The body turned (its own 2D body, taken at start when empty).
  engine::Ref<engine::Rigidbody2D> _myRB;
  /// Degrees per second.
  float RotationSpeed = 1.0f;

  /// Takes its own body when none is set.
  void Start() override;
  /// Moves the body's angle by one step.
  void FixedUpdate() override;
};
