// Copies one transform's rotation (and optionally position) onto another late in every frame.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Late in every frame: rotation first, then position, each local-to-local when `IsLocal`, else
/// world-to-world. Does nothing while either transform is missing.
class LateUpdateSyncTransformRotateController : public engine::Behaviour {
 public:
  /// What is copied.
  engine::Ref<engine::Transform> Source;
  /// What receives the copy.
  engine::Ref<engine::Transform> Target;
  /// Copy the rotation.
  bool UpdateRotation = true;
  /// Copy the position.
  bool UpdatePosition = false;
  /// Copy local values; false: world values.
  bool IsLocal = true;

  /// Copies.
  void LateUpdate() override;
};
