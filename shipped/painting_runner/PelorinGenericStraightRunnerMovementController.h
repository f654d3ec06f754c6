// The painting runner's mover: the player's body forward at constant speed each physics step and
// sideways by the steering input within a lateral range.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

/// Forward and sideways motion of the player's rigid body (kinematic moves, velocity kept at zero).
class PelorinGenericStraightRunnerMovementController : public engine::Behaviour {
 public:
  /// The body moved.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// Read for the forward position.
  engine::Ref<engine::Transform> _transform;
  /// Forward speed, units per second.
  float _speed = 5.0f;
  /// World units per unit of steering input.
  float _moveFactor = 1.0f;
  /// Lateral clamp (minimum, maximum).
  engine::Vector2 _xRange{-2.0f, 2.0f};
  /// Forward motion on.
  bool _canMove = false;
  /// The component moves itself in each physics step.
  bool _selfCallPhysicsStep = true;
  /// Lateral position mapped to 0..1 over the range.
  SafeEvent<float> OnXPositionChangedNormalized;

  /// Forward speed.
  float Speed() const { return _speed; }
  /// Sets the forward speed.
  void SetSpeed(float speed) { _speed = speed; }
  /// The lateral clamp.
  engine::Vector2 XRange() const { return _xRange; }
  void set_XRange(engine::Vector2 range) { _xRange = range; }
  /// The transform's z.
  float PositionZ() const;
  /// The body's x.
  float PositionX() const;
  /// The body's x mapped from the range to 0..1, clamped.
  float PositionXNormalized() const;

  /// Forward motion on; raises the normalized position 0.5.
  void Setup();
  /// Sideways by `deltaX` × `_moveFactor`, clamped to the range.
  void Move(float deltaX);
  /// Forward motion off.
  void Stop();
  /// One forward step of `dt` seconds.
  void MoveForward(float dt);
  /// The forward step, when `_selfCallPhysicsStep` is set.
  void FixedUpdate() override;
};
