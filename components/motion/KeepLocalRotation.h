// Holds a transform at a cached local rotation.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

/// Caches the local rotation when it starts (or each time it is enabled) and puts it back every
/// frame (or late in every frame) when it differs by the engine's approximate rotation test.
/// Does nothing without a transform.
class KeepLocalRotation : public engine::Behaviour {
 public:
  /// The transform held (its own when first placed).
  engine::Ref<engine::Transform> MyTransform;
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
  ENGINE_REGISTRY_ACCESS;
  /// The local rotation kept.
  engine::Quaternion _localRotation = engine::Quaternion::identity();
  void Cache();
  void Apply();
};
