// Keeps a transform facing the game camera.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// When enabled takes the camera's transform from `CameraManager`; every frame `_transformToRotate` faces it.
class RotateToMainCamera : public engine::Behaviour {
 public:
  /// What turns (its own transform when first placed).
  engine::Ref<engine::Transform> _transformToRotate;
  /// The camera's transform, taken when enabled (a warning, once, when the scene has no camera manager).
  engine::Ref<engine::Transform> _targetTransform;

  /// Takes its own transform when first placed.
  void Reset();
  /// Takes the camera's transform.
  void OnEnable() override;
  /// Faces the camera.
  void Update() override;

 private:
  bool _warnedNoCamera = false;
};
