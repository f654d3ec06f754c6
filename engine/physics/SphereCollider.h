// A sphere in its object's local space.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A sphere collider; its world radius is `radius` times the largest axis of the world scale.
class SphereCollider : public Collider {
 public:
  /// Centre in the object's local space.
  Vector3 center() const { return center_; }
  void set_center(const Vector3& value);
  /// Local radius, ≥ 0.
  float radius() const { return radius_; }
  void set_radius(float value);

  ColliderShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
