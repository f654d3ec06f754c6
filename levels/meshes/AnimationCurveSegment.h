// A profile line drawn as a value curve spread over a horizontal span.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Maps t in [0, 1] to the origin + (lerp(`LeftOffsetX`, `RightOffsetX`, t), lerp(`DownOffsetY`,
/// `UpOffsetY`, `Curve`(t)), 0); both lerps clamp, so curve values outside [0, 1] are flattened.
class AnimationCurveSegment : public engine::Behaviour {
 public:
  /// Origin of the profile (its own transform when first placed; missing: its own, with a warning).
  engine::Ref<engine::Transform> MyTransform;
  /// Height shape over t in [0, 1] (missing or empty: 0).
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::Create();
  /// Number of points `GetPoints` returns.
  int SampleCount = 100;
  /// Horizontal span relative to the origin.
  float LeftOffsetX = 0.0f;
  /// Right end of the span relative to the origin.
  float RightOffsetX = 10.0f;
  /// Heights for curve values 0 and 1, relative to the origin.
  float DownOffsetY = 0.0f;
  /// Height of curve value 1 relative to the origin.
  float UpOffsetY = 10.0f;
  /// Debug drawing on or off.
  bool DrawGizmos = true;
  /// Parameter step of the debug drawing; raised to at least 0.001 when drawn.
  float GizmoSampleRate = 0.02f;
  /// Parameter of the marked point.
  float GizmoCurveT = 0.0f;
  /// Debug-drawing colour.
  engine::Color GizmoCurveColor = engine::Color::red();

  /// Takes its own transform when first placed.
  void Reset();
  /// World point at parameter t.
  engine::Vector3 TtoPosition(float t) const;
  /// `SampleCount` points at t = i/(`SampleCount` − 1), z dropped (one point for 1, none below).
  std::vector<engine::Vector2> GetPoints() const;
  /// Editor drawing of the curve and a marker above `GizmoCurveT`.
  void OnDrawGizmos() override;

 private:
  const engine::Transform* Origin() const;
  mutable bool _warnedOrigin = false;
};
