// Conversions of a swipe direction into a grid step, a world direction on the ground plane and a
// flip rotation, and the reading of direction words.
#pragma once

#include <string_view>

#include "components/input/SwipeDirection.h"
#include "core/utilities/VectorUtilityZyr.h"
#include "engine/math/Vector3.h"

/// Stateless tables indexed by `SwipeDirection`; a value outside the four gives the `Up` entry.
class SwipeDirectionUtilities {
 public:
  /// The grid step: `Up` (0, 1), `Down` (0, −1), `Right` (1, 0), `Left` (−1, 0).
  static Vector2Int ToVector2Int(SwipeDirection s);
  /// The world direction on the ground: `Up` +z, `Down` −z, `Right` +x, `Left` −x.
  static engine::Vector3 ToVector3XZ(SwipeDirection s);
  /// Euler degrees of a half-turn flip towards the direction: `Up` (180, 0, 0), `Down` (−180, 0, 0),
  /// `Right` (0, 0, −180), `Left` (0, 0, 180).
  static engine::Vector3 ToVector3RotationEuler(SwipeDirection s);
  /// "up", "down" and "left" (exact, case-sensitive) give their direction; every other text gives `Right`.
  static SwipeDirection ToSwipeDirection(std::string_view text);
};
