// Writes a curved connection between two transforms into a line: the straight segment between
// them, pulled in at both ends, raised by an offset and bent by a curve.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

/// Nothing without both ends; a `PointCount` below 2 has no curve parameter: a warning and
/// nothing written.
class SetLineRendererByCurve : public engine::Behaviour {
 public:
  /// Largest `PointCount` written.
  static constexpr int kMaxPointCount = 65536;

  /// The line (its own when placed).
  engine::Ref<engine::LineRenderer> LineRenderer;
  /// The two ends.
  engine::Ref<engine::Transform> Start;
  /// The far end.
  engine::Ref<engine::Transform> End;
  /// The bend over the parameter.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  /// Number of points.
  int PointCount = 50;
  /// How far each end is pulled towards the other.
  float OffsetToCenter = 0.1f;
  /// Added to every point.
  engine::Vector3 CurveOffset{0.0f, 0.5f, 0.0f};
  /// Added in proportion to the curve's value.
  engine::Vector3 CurveVector{0.0f, 0.25f, 0.0f};

  /// Writes the world points.
  void Generate();
  /// Takes the line on its own object.
  void Reset();
};
