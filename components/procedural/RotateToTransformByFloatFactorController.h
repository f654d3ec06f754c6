// Blends a transform's local rotation from its start rotation towards its parent's orientation by a factor.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame `_currentFactor` moves towards `_lastFactor` by `_lerpSpeed` × delta time, and the local
/// rotation := Slerp(`_initialLocalRotation`, identity, `_currentFactor` × `_rotationFactorToTarget`).
class RotateToTransformByFloatFactorController : public engine::Behaviour {
 public:
  /// What turns (its own transform when first placed).
  engine::Ref<engine::Transform> _transform;
  /// Kept for content; not read.
  engine::Ref<engine::Transform> _targetTransform;
  /// Share of the way to the identity reached at factor 1.
  float _rotationFactorToTarget = 0.5f;
  /// Local rotation at start.
  engine::Quaternion _initialLocalRotation = engine::Quaternion::identity();
  /// Target factor, set by `UpdateFactor` (−1: none yet).
  float _lastFactor = -1.0f;
  /// Factor in use.
  float _currentFactor = -1.0f;
  /// Factor units per second.
  float _lerpSpeed = 0.5f;

  /// Designer command: sets the target factor.
  void UpdateFactor(float f);
  /// Takes its own transform when first placed.
  void Reset();
  /// Takes the start rotation.
  void Start() override;
  /// Moves the factor and turns the transform.
  void Update() override;
};
