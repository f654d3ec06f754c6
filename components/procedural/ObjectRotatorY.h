// Spins a transform about the vertical, after all other per-frame updates.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Late, every frame: Euler(0, `YRotationSpeed` × delta time, 0), about its own up locally, else about world
/// up.
class ObjectRotatorY : public engine::Behaviour {
 public:
  /// Degrees per second of scaled time.
  float YRotationSpeed = 0.0f;
  /// Turns about the object's own up (post-multiplied on the local rotation) instead of world up.
  bool IsRotationLocal = true;
  /// What turns (its own transform, taken when it wakes).
  engine::Ref<engine::Transform> _transform;

  /// Takes its own transform.
  void Awake() override;
  /// Turns the transform.
  void LateUpdate() override;
};
