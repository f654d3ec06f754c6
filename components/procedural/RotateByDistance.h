// Turns a transform in proportion to the signed distance it travelled along weighted axes.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: s = (position − `LastPosition`) · `DistanceFactor`; rotation := rotation ×
/// Euler(`RotationByDistance` × s); `LastPosition` := position.
class RotateByDistance : public engine::Behaviour {
 public:
  /// What moves and turns (nothing happens while it is empty).
  engine::Ref<engine::Transform> MyTransform;
  /// Euler degrees per unit of weighted distance.
  engine::Vector3 RotationByDistance{90.0f, 0.0f, 0.0f};
  /// Per-axis weights of the world displacement (signed).
  engine::Vector3 DistanceFactor{0.0f, 0.0f, 1.0f};
  /// Turns the local rotation instead of the world rotation.
  bool UseLocalRotation = false;
  /// World position at the last frame (taken when enabled).
  engine::Vector3 LastPosition;

  /// Takes `LastPosition`.
  void OnEnable() override;
  /// Turns by the frame's travel.
  void Update() override;
};
