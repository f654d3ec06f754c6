// A capsule (a cylinder with two hemispherical caps) along one local axis.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A capsule collider: `height` is the full length including the caps (never less than 2 × radius).
class CapsuleCollider : public Collider {
 public:
  /// Centre in the object's local space.
  Vector3 center() const { return center_; }
  void set_center(const Vector3& value);
  /// Local radius, ≥ 0.
  float radius() const { return radius_; }
  void set_radius(float value);
  /// Full local height along `direction`, caps included.
  float height() const { return height_; }
  void set_height(float value);
  /// Axis of the capsule: 0 = X, 1 = Y, 2 = Z (other values are refused with an error).
  int direction() const { return direction_; }
  void set_direction(int value);

  ColliderShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
