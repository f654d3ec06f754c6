// Box collider geometry.
#include "engine/physics/BoxCollider.h"

namespace engine {

// Stores a box's centre and size, reports each change through ShapeChanged, and copies both into
// the description used for building and measuring the shape.
void BoxCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  // The sign is kept; the geometry code takes absolute values.
  s.size = size_;
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::BoxCollider) {
  type.Base<Collider>();
  type.Field("center", &BoxCollider::center_);
  type.Field("size", &BoxCollider::size_);
}
