// A one-shot bob: moves its object's height along a curve for a while after the first enabling.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// While `Lifetime` ≤ `MaxCurveTime`: height = `StartY` + blend(`MinYOffset`, `MaxYOffset`) at
/// `YCurve`((`Lifetime` mod `CurveTime`) / `CurveTime`); then back to `StartY` for good.
class ChangeYByTime : public engine::Behaviour {
 public:
  /// Moves only while set.
  bool CanUpdate = true;
  /// Height offset at curve value 1, units.
  float MaxYOffset = 0.0f;
  /// Height offset at curve value 0, units.
  float MinYOffset = -2.0f;
  /// World height when enabled.
  float StartY = 0.0f;
  /// Blend factor over one curve loop (empty: the low end).
  engine::AnimationCurvePtr YCurve = engine::AnimationCurve::Create();
  /// Seconds of one curve loop; 0 or less holds the curve's start (with a warning, once).
  float CurveTime = 0.6f;
  /// Seconds the bob lasts.
  float MaxCurveTime = 0.6f;
  /// Seconds bobbed so far; never reset, so the bob plays once per component life.
  float Lifetime = 0.0f;
  /// What moves (its own transform when first placed).
  engine::Ref<engine::Transform> MyTransform;

  /// Takes its own transform when first placed.
  void Reset();
  /// Takes `StartY`.
  void OnEnable() override;
  /// Advances the bob.
  void Update() override;

 private:
  void SetHeight(float y) const;
  bool _warnedCurveTime = false;
};
