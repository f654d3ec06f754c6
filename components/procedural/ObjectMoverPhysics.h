// Moves a rigid body up and down between two heights, on a curve or at a constant speed (ping-pong).
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Every physics step: one height update (keeping x and z), then `AccumTime` grows by the fixed step.
class ObjectMoverPhysics : public engine::Behaviour {
 public:
  /// The body moved (its own body, taken at start when empty).
  engine::Ref<engine::Rigidbody> _myRB;
  /// Low height, world units.
  float MinY = 0.0f;
  /// High height, world units.
  float MaxY = 1.0f;
  /// Units per second; with the curve a zero speed holds the curve's start (with a warning, once).
  float Speed = 1.0f;
  /// +1 up, −1 down (constant-speed mode).
  float CurrentDirection = 1.0f;
  /// Shapes the height by `Curve` over a triangle wave instead of a constant speed.
  bool UseCurve = true;
  /// Blend factor from `MinY` to `MaxY` over u in [0, 1] (empty: `MinY`).
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::Create();
  /// Seconds added to the curve clock.
  float StartingTimeOffset = 0.0f;
  /// Seconds of physics steps so far.
  float AccumTime = 0.0f;

  /// Stores the four values, takes the own body when missing, then updates the height once.
  void Setup(float minY, float maxY, float speed, float currentDirection);
  /// Takes its own body when none is set.
  void Start() override;
  /// One height update, then the clock.
  void FixedUpdate() override;

 private:
  void UpdatePosition();
  bool _warnedSpeed = false;
};
