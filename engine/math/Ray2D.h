// A 2D ray: an origin and a unit direction in the plane.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A half-line in 2D from `origin()` along `direction()`; the direction is always normalised.
class Ray2D {
 public:
  /// A ray at the origin along +X.
  Ray2D() = default;
  /// A ray from `origin` along `direction` (normalised here; zero stays zero).
  Ray2D(Vector2 origin, Vector2 direction) : origin_(origin), direction_(direction.normalized()) {}

  /// Start point.
  Vector2 origin() const { return origin_; }
  /// Moves the start point.
  void set_origin(Vector2 value) { origin_ = value; }
  /// Unit direction.
  Vector2 direction() const { return direction_; }
  /// Sets the direction (normalised here).
  void set_direction(Vector2 value) { direction_ = value.normalized(); }
  /// The point `distance` units along the ray.
  Vector2 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector2 origin_;
  Vector2 direction_ = Vector2::right();
};

}  // namespace engine
