// Holds chosen world coordinates of a transform at where they were when it was enabled.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

/// Caches the world position each time it is enabled; every frame the kept axes are put back.
/// Does nothing without a transform.
class KeepPositionAxis : public engine::Behaviour {
 public:
  /// The transform held (its own when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Keep the world x.
  bool KeepX = true;
  /// Keep the world y.
  bool KeepY = true;
  /// Keep the world z.
  bool KeepZ = true;

  /// `TargetTransform` := its own transform.
  void Reset();
  /// Caches the world position.
  void OnEnable() override;
  /// Puts the kept axes back.
  void Update() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The world position cached at the last enable.
  engine::Vector3 _cachedPosition;
};
