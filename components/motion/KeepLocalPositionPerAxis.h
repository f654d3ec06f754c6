// Holds chosen world coordinates of a transform fixed, axis by axis.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Works on the world position (a child of a moving parent keeps its world coordinates): every
/// frame the axes with `Fixed…` set are put to `CachedPosition`. Does nothing without a transform.
class KeepLocalPositionPerAxis : public engine::Behaviour {
 public:
  /// The transform held (its own when first placed).
  engine::Ref<engine::Transform> Transform;
  /// The world coordinates kept.
  engine::Vector3 CachedPosition;
  /// Cache (and apply once) when it wakes.
  bool CachePositionInAwake = false;
  /// Cache the world x.
  bool CacheX = true;
  /// Cache the world y.
  bool CacheY = true;
  /// Cache the world z.
  bool CacheZ = true;
  /// Hold the world x.
  bool FixedX = true;
  /// Hold the world y.
  bool FixedY = true;
  /// Hold the world z.
  bool FixedZ = true;

  /// `Transform` := its own transform.
  void Reset();
  /// Copies the world coordinates of the axes with `Cache…` set into `CachedPosition`.
  void CachePosition();
  /// Sets the world coordinates of the axes with `Fixed…` set to `CachedPosition`.
  void ApplyPosition();
  /// Caches and applies once when `CachePositionInAwake`.
  void Awake() override;
  /// Applies.
  void Update() override;
};
