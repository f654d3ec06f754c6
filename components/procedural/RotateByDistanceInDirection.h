// Rolls a transform like a ball of a given radius along the way it travels.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: d = travel since the last frame; world rotation := AngleAxis(|d| × 360 / (2π `Radius`),
/// normalised up × d) × rotation.
class RotateByDistanceInDirection : public engine::Behaviour {
 public:
  /// What moves and rolls (nothing happens while it is empty).
  engine::Ref<engine::Transform> MyTransform;
  /// Ball radius in units; 0 or less rolls nothing (with a warning, once).
  float Radius = 0.5f;
  /// World position at the last frame (taken when enabled).
  engine::Vector3 _lastPosition;

  /// Takes the start position, so the first frame rolls only by real travel.
  void OnEnable() override;
  /// Rolls by the frame's travel.
  void Update() override;

 private:
  bool _warnedRadius = false;
};
