// Writes a circle or an arc in the xy plane into a line.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

/// `Count` points, the first and the last angle included (so a full circle closes on itself).
class LineRendererToCircle : public engine::Behaviour {
 public:
  /// Largest `Count` written; more is cut to it with a warning.
  static constexpr int kMaxCount = 65536;

  /// The line (its own when placed).
  engine::Ref<engine::LineRenderer> LR;
  /// Degrees covered.
  float AngleRange = 360.0f;
  /// Degrees of the first point.
  float AngleOffset = 0.0f;
  /// Number of points.
  int Count = 90;
  /// Circle radius.
  float Radius = 1.0f;

  /// Writes the points.
  void Apply();
  /// Takes the line on its own object.
  void Reset();
  /// The circle at the object's position, `Count` sides.
  void OnDrawGizmosSelected() override;
};
