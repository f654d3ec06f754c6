// Writes a rounded rectangle outline into a line, in the line's own xy plane, closed clockwise
// from the middle of the top edge.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

/// 4 × `EdgePoints` + 3 points: the top middle, the start of the top-right arc, four corner arcs and
/// the top middle again. `EdgePoints` below 2 gives no arc: a warning and nothing written.
class LineRendererRoundedRectangleController : public engine::Behaviour {
 public:
  /// Largest `EdgePoints` written.
  static constexpr int kMaxEdgePoints = 4096;

  /// The line (its own when placed).
  engine::Ref<engine::LineRenderer> LR;
  /// Full width and height.
  engine::Vector2 Size{3.0f, 2.0f};
  /// Corner radius.
  float EdgeRadius = 0.25f;
  /// Points per corner arc.
  int EdgePoints = 15;

  /// Writes the outline.
  void Apply();
  /// Writes one arc of `edgePoints` points from `startAngle` to `endAngle` (degrees, both included)
  /// around `position` into `lr` from `startIndex`.
  static void AddCorner(engine::LineRenderer* lr, int startIndex, engine::Vector3 position, float radius,
                        int edgePoints, float startAngle, float endAngle);

  /// Takes the line on its own object.
  void Reset();
};
