// Sphere collider geometry.
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

// Keeps a sphere's local centre and radius, calls `ShapeChanged` after either is set, and
// describes both as a `ColliderShape`.
void SphereCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::set_radius(float value) {
  // A negative radius loses its sign: -2 is stored as 2.
  radius_ = std::fabs(value);
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  // Centre and radius stay in local space; no world scale is applied here.
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::SphereCollider) {
  type.Base<Collider>();
  type.Field("center", &SphereCollider::center_);
  type.Field("radius", &SphereCollider::radius_);
}
