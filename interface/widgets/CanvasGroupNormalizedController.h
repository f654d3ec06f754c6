// Maps a normalised factor to a canvas group's alpha through a curve and a range.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class CanvasGroup;
}

/// Alpha = `ValueRange`.x + (`ValueRange`.y − `ValueRange`.x) × `Curve(t)`.
class CanvasGroupNormalizedController : public engine::Behaviour {
 public:
  /// The driven group; the one on the object when placed.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  /// Factor to share of the range.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// (alpha at share 0, alpha at share 1).
  engine::Vector2 ValueRange{0.0f, 1.0f};
  /// Apply `ValueOnEnable` whenever the component is enabled.
  bool SetValueOnEnable = true;
  /// Factor applied on enable.
  float ValueOnEnable = 0.0f;

  /// Sets the alpha for factor `t` (the curve decides what lies outside [0, 1]).
  void UpdateValueByNormalizedFactor(float t);
  void OnEnable() override;
  /// Takes the canvas group on the object.
  void Reset();
};
