// Ranges held in 2D vectors (min, max): interpolation, random picks, and small vector conversions.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// An integer 2D vector (an integer range min, max).
struct Vector2Int {
  /// First component (range minimum).
  int x = 0;
  /// Second component (range maximum).
  int y = 0;
};

/// Stateless vector helpers.
class VectorUtilityZyr {
 public:
  /// v.x → v.y at t clamped to [0, 1].
  static float Lerp(engine::Vector2 v, float t);
  /// Where t lies between v.x and v.y, clamped to [0, 1] (0 when the ends are equal).
  static float InverseLerp(engine::Vector2 v, float t);
  /// Integer in [v.x, v.y), or [v.x, v.y] when `isEndRangeInclusive`.
  static int Random(Vector2Int v, bool isEndRangeInclusive);
  /// Float in [v.x, v.y].
  static float Random(engine::Vector2 v);
  /// The integer vector as floats.
  static engine::Vector2 ToVector2(Vector2Int v);
  /// (v.x, 0, v.y).
  static engine::Vector3 ToVector3XZ(engine::Vector2 v);
  /// (cos a, 0, −sin a) for `angle` degrees: 0 gives +x, 90 gives −z.
  static engine::Vector3 AngleTOXZVector(float angle);
};
