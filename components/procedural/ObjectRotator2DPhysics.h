// Turns an editor-chosen 2D rigid body at a constant angular speed, every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"

/// Every physics step `RB` moves to its angle + `RotationSpeedZ` × fixed delta.
class ObjectRotator2DPhysics : public engine::Behaviour {
 public:
  /// The body turned (set in the editor; nothing turns without it).
  engine::Ref<engine::Rigidbody2D> RB;
  /// Degrees per second.
  float RotationSpeedZ = 30.0f;

  /// Moves the body's angle by one step.
  void FixedUpdate() override;
};
