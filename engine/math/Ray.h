// A 3D ray: an origin and a unit direction.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A half-line from `origin()` along `direction()`; the direction is always normalised.
class Ray {
 public:
  /// A ray at the origin along +Z.
  Ray() = default;
  /// A ray from `origin` along `direction` (normalised here; zero stays zero).
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  /// Start point, world units.
  Vector3 origin() const { return origin_; }
  /// Moves the start point.
  void set_origin(Vector3 value) { origin_ = value; }
  /// Unit direction (zero only if set from a zero vector).
  Vector3 direction() const { return direction_; }
  /// Sets the direction (normalised here).
  void set_direction(Vector3 value) { direction_ = value.normalized(); }
  /// The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_ = Vector3::forward();
};

}  // namespace engine
