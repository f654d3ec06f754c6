// Debug lines: drawn to the debug-draw sink for a number of seconds of unscaled time.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Debug lines that last a while; the sink sees each in every rendering step of its life.
class Debug {
 public:
  /// A line from `start` to `end`, shown for `duration` seconds of unscaled time (0: the next rendering step
  /// only).
  static void DrawLine(const Vector3& start, const Vector3& end, Color color = Color::white(),
                       float duration = 0.0f, bool depthTest = true);
  /// A line from `start` to `start + direction`.
  static void DrawRay(const Vector3& start, const Vector3& direction, Color color = Color::white(),
                      float duration = 0.0f, bool depthTest = true);
};

}  // namespace engine
