// Scales a transform once by the game camera's orthographic size against a reference size.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// At start: local scale × (camera orthographic size / `ReferenceOrthoSizeForDefaultScale`), once.
class ScaleTransformByCameraOrthoSize : public engine::Behaviour {
 public:
  /// What is scaled (nothing is while it is empty).
  engine::Ref<engine::Transform> TransformToScale;
  /// Orthographic size at which the scale stays as designed; 0 or less scales nothing (with a warning).
  float ReferenceOrthoSizeForDefaultScale = 20.0f;

  /// Scales the transform.
  void Start() override;
};
