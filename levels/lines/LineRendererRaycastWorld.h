// A two-point beam in the line's own space along a transform's forward axis, as long as the
// distance a ray travels, every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

/// Writes (0, 0, 0) and (0, 0, hit distance + `CastDistanceLengthOffset`), or (0, 0,
/// `MaxCastDistance`) on a miss.
class LineRendererRaycastWorld : public engine::Behaviour {
 public:
  /// Where the ray starts (its own transform when placed).
  engine::Ref<engine::Transform> CastTransform;
  /// The beam (its own line when placed).
  engine::Ref<engine::LineRenderer> LR;
  /// Layers the ray hits (every layer).
  engine::LayerMask Mask{-1};
  /// Ray length.
  float MaxCastDistance = 100.0f;
  /// Whether triggers are hit (ignored by default).
  engine::QueryTriggerInteraction TriggerQueryMode = engine::QueryTriggerInteraction::Ignore;
  /// Added to the hit distance.
  float CastDistanceLengthOffset = 0.0f;
  /// Kept for content; not read.
  float MaxDrawDistance = 100.0f;
  /// Kept for content; not read.
  bool InvertPointOrder = false;
  /// Kept for content; not read.
  bool UseEditMode = false;

  /// Casts and writes the two points.
  void CustomUpdate();
  /// Takes its own transform and line.
  void Reset();
  /// `CustomUpdate()` every physics step.
  void FixedUpdate() override { CustomUpdate(); }
};
