// Turns a transform to face the way another transform moves on the ground plane, instantly or smoothed.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: v = (dx × `_xFactor`, 0, dz) of the watched transform's travel; the rotation faces v
/// (identity while it stands still), instantly blended or eased with a target refreshed every `_ignoreDelay`
/// s.
class RotationByDeltaPositionController : public engine::Behaviour {
 public:
  /// Whose travel is watched (its own transform when first placed).
  engine::Ref<engine::Transform> _transformToCachePosition;
  /// What turns (its own transform when first placed).
  engine::Ref<engine::Transform> _transformToRotate;
  /// World position of the watched transform at the last frame (taken at start).
  engine::Vector3 _lastPosition;
  /// Sets the blend towards the travel direction every frame instead of easing.
  bool _useInstantRotation = true;
  /// Instant: share of the way from identity; eased: rate per second.
  float _lerpFactor = 0.75f;
  /// Weight of the sideways travel.
  float _xFactor = 1.0f;
  /// Sets the local rotation instead of the world rotation.
  bool _useLocalRotation = true;
  /// Eased mode: the rotation eased towards.
  engine::Quaternion _targetRotation = engine::Quaternion::identity();
  /// Eased mode: the rotation set.
  engine::Quaternion _currentRotation = engine::Quaternion::identity();
  /// Seconds a new eased target is kept before the next one.
  float _ignoreDelay = 0.1f;
  /// Seconds left before the next eased target.
  float _currentIgnoreDelay = 0.0f;

  /// Sets `r` as the local or world rotation of `_transformToRotate` (by `_useLocalRotation`).
  void SetRotation(const engine::Quaternion& r);
  /// Takes its own transform for both references when first placed.
  void Reset();
  /// Takes `_lastPosition`.
  void Start() override;
  /// Turns by the frame's travel.
  void Update() override;
};
