// Capsule collider geometry.
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// Stores a capsule's dimensions and axis, and hands them out as a shape description. Each accepted
// change is stored first and then reported through ShapeChanged, so a rebuild reads the new value.
void CapsuleCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
  // A negative radius is mirrored, not refused: −0.5 becomes 0.5.
  radius_ = std::fabs(value);
  ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
  height_ = std::fabs(value);
  ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
  // A bad axis is logged and dropped: the old direction stays and no rebuild is requested.
  if (value < 0 || value > 2) {
    Log::Error("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z), not " + std::to_string(value) + ".",
               this);
    return;
  }
  direction_ = value;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CapsuleCollider) {
  type.Base<Collider>();
  type.Field("center", &CapsuleCollider::center_);
  type.Field("radius", &CapsuleCollider::radius_);
  type.Field("height", &CapsuleCollider::height_);
  type.Field("direction", &CapsuleCollider::direction_);
}
