// A 2D mover that runs straight along one axis and wraps from the upper limit back to the lower.
#pragma once

#include "components/motion/Movement2DBase.h"
#include "engine/math/Vector2.h"

/// Moves the body by `MovementAxis` × `Speed` per second as physics moves. Its coordinate along the
/// axis direction is measured in world units; passing `Limits`.y carries the body back by the span
/// of the limits, so it lands at `Limits`.x plus its overshoot (motion stays continuous). Only the
/// upper end wraps; a zero axis does not move, and limits whose span is 0 or less never wrap.
class Movement2DAxisStraightWrap : public Movement2DBase {
 public:
  /// Range along the axis: x = min, y = max (world units).
  engine::Vector2 Limits{-8.0f, 8.0f};
  /// Direction of travel; its length scales the speed.
  engine::Vector2 MovementAxis{1.0f, 0.0f};
  /// World units per second along a unit axis.
  float Speed = 2.0f;

  /// `Limits` := horizontal; vertical is ignored.
  void SetLimits(engine::Vector2 horizontal, engine::Vector2 vertical) override;
  /// One straight step of `deltaTime` seconds with the wrap.
  void CustomUpdate(float deltaTime) override;
};
