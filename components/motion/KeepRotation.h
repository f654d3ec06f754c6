// Holds a transform at a rotation cached when it starts, or at a custom rotation.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

/// Caches when it starts; writes the rotation back unconditionally late in every frame (or
/// every frame). Does nothing without a transform.
class KeepRotation : public engine::Behaviour {
 public:
  /// The transform held.
  engine::Ref<engine::Transform> Transform;
  /// Work on the local rotation; false: the world rotation.
  bool UseLocalRotation = false;
  /// Apply late in every frame; false: every frame.
  bool UseLateUpdate = true;
  /// Keep `CustomRotation` instead of the rotation found at start.
  bool UseCustomRotation = false;
  /// Euler degrees kept when `UseCustomRotation`.
  engine::Vector3 CustomRotation;

  /// Caches the rotation.
  void Start() override;
  /// Applies unless `UseLateUpdate`.
  void Update() override;
  /// Applies when `UseLateUpdate`.
  void LateUpdate() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The rotation kept.
  engine::Quaternion _r = engine::Quaternion::identity();
  void Apply();
};
