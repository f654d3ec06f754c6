// Circle collider geometry.
#include "engine/physics2d/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::set_radius(float value) {
  // The sign is dropped before storing, so set_radius(-2) makes radius() return 2.
  radius_ = std::fabs(value);
  ShapeChanged();
}

Collider2DShape CircleCollider2D::shape() const {
  Collider2DShape s;
  // Centred on the local origin: offset is added later, as bounds() does.
  s.circles.push_back({Vector2(), radius_});
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CircleCollider2D) {
  type.Base<Collider2D>();
  type.Field("radius", &CircleCollider2D::radius_);
}
