// Freezes chosen axes of a transform's local or world position at a cached or custom position.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Caches when it starts; late in every frame the frozen axes are put back. Does nothing without
/// a transform.
class KeepPosition : public engine::Behaviour {
 public:
  /// The transform held.
  engine::Ref<engine::Transform> Transform;
  /// Work on the local position; false: the world position.
  bool IsLocal = true;
  /// Cache `CustomPosition` instead of the current position.
  bool UseCustomPosition = false;
  /// The position cached when `UseCustomPosition`.
  engine::Vector3 CustomPosition;
  /// The position whose frozen axes are kept.
  engine::Vector3 CachedPosition;
  /// Keep x.
  bool FreezeX = true;
  /// Keep y.
  bool FreezeY = true;
  /// Keep z.
  bool FreezeZ = true;

  /// Caches the position.
  void Start() override;
  /// Puts the frozen axes back.
  void LateUpdate() override;
};
