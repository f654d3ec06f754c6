// Swings a rigid body (or a scene transform) along an axis on a sine wave, optionally about the world origin.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// New position = `InitialPosition` + `Axis` × blend(`MinOffset`, `MaxOffset`): written to `_transform`
/// every frame with `UseTransform`, else moved to kinematically every physics step.
class SinePositionPhysics : public engine::Behaviour {
 public:
  /// The body whose position is the rest position (its own body when first placed).
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// The transform placed with `UseTransform`; set in the editor (a warning, once, when missing).
  engine::Ref<engine::Transform> _transform;
  /// Places `_transform` every frame instead of moving the body every physics step.
  bool UseTransform = true;
  /// World direction (and length) of the swing.
  engine::Vector3 Axis{1.0f, 0.0f, 0.0f};
  /// Zeroes the rest coordinates on the swing's axes, so the swing is about the world origin there.
  bool IsOffsetAbsolute = true;
  /// Cycles per second (0 holds the middle of the swing).
  float Period = 1.0f;
  /// Offset along the axis at the wave's low end, units.
  float MinOffset = 0.0f;
  /// Offset along the axis at the wave's high end, units.
  float MaxOffset = 5.0f;
  /// Shifts the phase by the rest position.
  bool UsePositionBasedTimeOffset = false;
  /// Seconds of phase per unit of rest position, per axis.
  engine::Vector3 PositionBasedTimeOffset{0.0f, 0.0f, 1.0f};
  /// Phase shift in seconds, computed when enabled.
  float TimeOffset = 0.0f;
  /// Rest position, taken from the body when enabled.
  engine::Vector3 InitialPosition;

  /// Takes its own rigid body when first placed.
  void Reset();
  /// Takes the rest position (the object's position, with a warning, when the body is missing) and the phase.
  void OnEnable() override;
  /// Places `_transform` with `UseTransform`.
  void Update() override;
  /// Moves the body without `UseTransform`.
  void FixedUpdate() override;

 private:
  engine::Vector3 Target() const;
  bool _warnedNoTransform = false;
  bool _warnedNoBody = false;
};
