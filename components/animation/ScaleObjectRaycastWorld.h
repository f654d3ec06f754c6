// Stretches an object's z scale to the distance a ray travels, every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"

/// `CustomUpdate()`: a ray from `CastTransform` along its forward; on a hit z scale :=
/// `CastDistanceLengthScale` × distance + `CastDistanceLengthOffset`, on a miss := `MaxCastDistance`.
class ScaleObjectRaycastWorld : public engine::Behaviour {
 public:
  /// Kept for content; not read.
  bool UseEditMode = false;
  /// Where the ray starts and looks (its own transform when first placed).
  engine::Ref<engine::Transform> CastTransform;
  /// Whose z scale is set (its own transform when first placed).
  engine::Ref<engine::Transform> ScaleTransform;
  /// Kept for content; not read.
  float MaxDrawDistance = 100.0f;
  /// Kept for content; not read.
  bool InvertPointOrder = false;
  /// Layers the ray hits (every layer).
  engine::LayerMask Mask{-1};
  /// Ray length, world units; also the z scale on a miss.
  float MaxCastDistance = 100.0f;
  /// Whether the ray hits trigger colliders (ignores them by default).
  engine::QueryTriggerInteraction TriggerQueryMode = engine::QueryTriggerInteraction::Ignore;
  /// z scale per unit of hit distance.
  float CastDistanceLengthScale = 1.0f;
  /// z scale added on a hit.
  float CastDistanceLengthOffset = 0.0f;

  /// Casts the ray and sets the z scale.
  void CustomUpdate();
  /// Takes its own transform for both references when first placed.
  void Reset();
  /// `CustomUpdate()`.
  void FixedUpdate() override { CustomUpdate(); }
};
