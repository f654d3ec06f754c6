// Clamps a transform's local position into a box, late in every frame.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Late in every frame each local coordinate is clamped to its (minimum, maximum) range.
class ClampLocalPositionController : public engine::Behaviour {
 public:
  /// The transform clamped (its own when first placed).
  engine::Ref<engine::Transform> Transform;
  /// Local x range: (minimum, maximum).
  engine::Vector2 XRange = engine::Vector2(-1.0f, 1.0f);
  /// Local y range: (minimum, maximum).
  engine::Vector2 YRange = engine::Vector2(-1.0f, 1.0f);
  /// Local z range: (minimum, maximum).
  engine::Vector2 ZRange = engine::Vector2(-1.0f, 1.0f);

  /// `Transform` := its own transform.
  void Reset();
  /// Clamps.
  void LateUpdate() override;
};
