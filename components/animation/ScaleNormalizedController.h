// Sets a uniform scale from a 0..1 factor through a curve and a value range.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// `UpdateValueByNormalizedFactor(t)`: s = x + (y − x) × `Curve`(t) of `ValueRange`, unclamped; local scale
/// := (s, s, s).
class ScaleNormalizedController : public engine::Behaviour {
 public:
  /// What is scaled (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Factor to range position.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Scale at curve value 0 (x) and 1 (y).
  engine::Vector2 ValueRange{1.0f, 1.5f};
  /// Applies `ValueOnEnable` at each enable.
  bool SetValueOnEnable = true;
  /// Factor applied when enabled.
  float ValueOnEnable = 0.0f;

  /// Designer command: scales by factor t.
  void UpdateValueByNormalizedFactor(float t);
  /// Takes its own transform when first placed.
  void Reset();
  /// Applies `ValueOnEnable` with `SetValueOnEnable`.
  void OnEnable() override;
};
