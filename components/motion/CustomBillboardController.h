// A billboard that turns towards a target but never pitches below a minimum angle.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

/// Late in every frame, when both exist: looks from its own position towards the target (whose
/// height is scaled by `_yScale`), with the pitch raised to at least `_minXAngle` degrees.
class CustomBillboardController : public engine::Behaviour {
 public:
  /// What is turned.
  engine::Ref<engine::Transform> _myTransform;
  /// What it turns towards.
  engine::Ref<engine::Transform> _targetTransform;
  /// Factor on the target's y (0 aims at the ground under the target).
  float _yScale = 0.0f;

  /// Turns.
  void LateUpdate() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// Smallest pitch in degrees, compared with the pitch read in [0, 360).
  float _minXAngle = 330.0f;
};
