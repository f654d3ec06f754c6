// Forward lane mover for a rigid body: constant forward speed each physics step, sideways
// moves clamped to a lane range, and the normalised sideways position as an event.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// Moves `_rigidbody` along world +z at `_speed` every fixed step between `Setup` and `Stop`,
/// and sideways by `Move`. Driven by game code or editor-wired events.
class GenericStraightRunnerMovementController : public engine::Behaviour {
 public:
  /// The body moved (kinematic moves); taken from the own object when the component is added.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// Read for `PositionZ`; the own transform when the component is added.
  engine::Ref<engine::Transform> _transform;
  /// Forward speed, world units per second.
  float _speed = 5.0f;
  /// World units of sideways move per unit of `Move`'s delta.
  float _moveFactor = 1.0f;
  /// Smallest (x) and largest (y) world x the body may take.
  engine::Vector2 _xRange{-2.0f, 2.0f};
  /// True between `Setup` and `Stop`: the body moves forward.
  bool _canMove = false;
  /// Runs `CustomFixedUpdate` from the engine's fixed step; off, the owner calls it.
  bool _selfCallFixedUpdate = true;
  /// The sideways position in [0, 1] over `_xRange`: 0.5 at `Setup`, then after every `Move` that
  /// changed x. Listeners run inside the call that raised it.
  SafeEvent<float> OnXPositionChangedNormalized;

  /// The forward speed, world units per second.
  float Speed() const { return _speed; }
  /// Sets the forward speed, world units per second.
  void SetSpeed(float speed) { _speed = speed; }
  /// World z of `_transform` (0 when it is empty).
  float PositionZ() const;
  /// World x of the body (0 without a body).
  float PositionX() const;
  /// The body's x mapped from `_xRange` onto [0, 1], clamped (0 for an empty range).
  float PositionXNormalized() const;

  /// Starts forward motion and raises `OnXPositionChangedNormalized(0.5)`.
  void Setup();
  /// Moves the body sideways by `_moveFactor` * `deltaX`, clamped to `_xRange`, and stops its velocity.
  void Move(float deltaX);
  /// Ends forward motion; `Move` still works.
  void Stop();
  /// One step of forward motion (fixed step length times `_speed`) while moving.
  void CustomFixedUpdate();

  /// Engine fixed step: `CustomFixedUpdate` when `_selfCallFixedUpdate` is set.
  void FixedUpdate() override;
  /// Editor hook: takes `_rigidbody` and `_transform` from the own object.
  void Reset();
};
