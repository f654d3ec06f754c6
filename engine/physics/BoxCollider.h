// An axis-aligned box in its object's local space.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A box collider: `center` and full `size` in local units (scaled by the object's world scale).
class BoxCollider : public Collider {
 public:
  /// Centre in the object's local space.
  Vector3 center() const { return center_; }
  void set_center(const Vector3& value);
  /// Full size along each local axis; negative components count as their absolute value.
  Vector3 size() const { return size_; }
  void set_size(const Vector3& value);

  ColliderShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
