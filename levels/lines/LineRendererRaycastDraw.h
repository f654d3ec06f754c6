// A two-point beam in world space from a transform to whatever a ray hits, every physics step.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

/// The ray runs along the cast transform's right axis, or along `CustomCastVector` as given:
/// that vector is not normalised, so on a miss the far end lies at origin + vector ×
/// `MaxCastDistance` with the vector's own length.
class LineRendererRaycastDraw : public engine::Behaviour {
 public:
  /// Where the ray starts (its own transform when placed).
  engine::Ref<engine::Transform> CastTransform;
  /// The beam (its own line when placed).
  engine::Ref<engine::LineRenderer> LR;
  /// The far end first.
  bool InvertPointOrder = false;
  /// Cast along `CustomCastVector` instead of the right axis.
  bool UseCustomCastVector = false;
  /// The custom direction, used with its length.
  engine::Vector3 CustomCastVector{0.0f, -1.0f, 0.0f};
  /// Layers the ray hits (every layer).
  engine::LayerMask Mask{-1};
  /// Ray length.
  float MaxCastDistance = 100.0f;
  /// Whether triggers are hit (ignored by default).
  engine::QueryTriggerInteraction TriggerQueryMode = engine::QueryTriggerInteraction::Ignore;
  /// Kept for content; not read.
  float MaxDrawDistance = 100.0f;
  /// Kept for content; not read.
  bool UseEditMode = false;

  /// Casts and writes the two points.
  void CustomUpdate();
  /// Takes its own transform and line.
  void Reset();
  /// `CustomUpdate()` every physics step.
  void FixedUpdate() override { CustomUpdate(); }
};
