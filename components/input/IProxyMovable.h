// The interface of an object that the proxy mouse mover drives by world offsets.
#pragma once

#include "engine/math/Vector2.h"

/// Implemented by a game's movable component; `MoveBy` is called from the mover's update inside
/// the engine's update and may move or destroy objects.
class IProxyMovable {
 public:
  virtual ~IProxyMovable() = default;
  /// Moves by `v` world units on the plane z = 0 (x and y).
  virtual void MoveBy(engine::Vector2 v) = 0;
};
