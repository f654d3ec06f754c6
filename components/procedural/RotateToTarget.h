// Turns a transform to look the same way as a target (the game camera by default), late every frame.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Late, every frame: `SourceTransform`'s world rotation := LookRotation(target forward, world up).
class RotateToTarget : public engine::Behaviour {
 public:
  /// What turns (nothing turns while it is empty).
  engine::Ref<engine::Transform> SourceTransform;
  /// Whose forward to copy; the camera's transform from `CameraManager` when empty.
  engine::Ref<engine::Transform> TargetTransform;

  /// Fills the target and turns the source.
  void LateUpdate() override;
};
