// Box collider geometry.
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::set_size(const Vector2& value) {
  size_ = value;
  ShapeChanged();
}

Collider2DShape BoxCollider2D::shape() const {
  // Taking absolute halves keeps the corners below counter-clockwise whatever the signs: size (-2,
  // 1) gives hx 1 and hy 0.5, the same rectangle as (2, 1).
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Collider2DShape s;
  s.polygons.push_back({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::BoxCollider2D) {
  type.Base<Collider2D>();
  type.Field("size", &BoxCollider2D::size_);
}
