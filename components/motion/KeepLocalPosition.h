// Holds a transform at a cached local position.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Caches the local position when it starts (or each time it is enabled) and puts it back every
/// frame (or late in every frame) when it differs. Does nothing without a transform.
class KeepLocalPosition : public engine::Behaviour {
 public:
  /// The transform held (its own when first placed).
  engine::Ref<engine::Transform> MyTransform;
  /// The local position kept.
  engine::Vector3 LocalPosition;
  /// Apply every frame; false: late in every frame.
  bool UseUpdate = true;
  /// Cache when it starts; false: each time it is enabled.
  bool CacheInStart = true;

  /// `MyTransform` := its own transform.
  void Reset();
  /// Caches when `CacheInStart`.
  void Start() override;
  /// Caches unless `CacheInStart`.
  void OnEnable() override;
  /// Applies when `UseUpdate`.
  void Update() override;
  /// Applies unless `UseUpdate`.
  void LateUpdate() override;

 private:
  void Cache();
  void Apply();
};
