// Copies one transform's world position and rotation onto another every frame.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame, when both exist: `Target`'s world position, then world rotation := `Source`'s.
class SyncTransformController : public engine::Behaviour {
 public:
  /// What is copied.
  engine::Ref<engine::Transform> Source;
  /// What receives the copy.
  engine::Ref<engine::Transform> Target;
  /// Copy the world position.
  bool SyncPosition = true;
  /// Copy the world rotation.
  bool SyncRotation = true;

  /// Copies.
  void Update() override;
};
