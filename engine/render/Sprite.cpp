// Sprites and their geometry.
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Builds a sprite from a rectangle of a texture and keeps its geometry in local units with
// matching texture coordinates. Create checks its input, stores the rectangle, pivot and scale,
// then hands a quad to OverrideGeometry, which converts texels through ToLocal. Those fields must
// be set before the geometry, because the conversion reads them and is not repeated later.
Sprite::Sprite() = default;

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                       const Vector4& border) {
  if (!texture) {
    Log::Error("Sprite.Create: no texture.");
    return nullptr;
  }
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
      rect.x + rect.width > static_cast<float>(texture->width()) ||
      rect.y + rect.height > static_cast<float>(texture->height())) {
    Log::Error("Sprite.Create: the rectangle leaves the texture '" + texture->name() + "'.", texture);
    return nullptr;
  }
  // Written as a negated test so that NaN is refused too.
  if (!(pixelsPerUnit > 0.0f)) {
    Log::Error("Sprite.Create: pixels per unit must be positive.", texture);
    return nullptr;
  }
  auto* s = CreateAsset<Sprite>(texture->name());
  s->texture_ = texture;
  s->rect_ = rect;
  s->pivot_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->border_ = border;
  // Two triangles share the diagonal from corner 0 to corner 2. A 64 by 32 rectangle with a
  // centred pivot at 100 texels per unit spans (-0.32, -0.16) to (0.32, 0.16).
  s->OverrideGeometry(
      {Vector2(0, 0), Vector2(0, rect.height), Vector2(rect.width, rect.height), Vector2(rect.width, 0)},
      {0, 1, 2, 2, 3, 0});
  return s;
}

Vector2 Sprite::ToLocal(Vector2 rectTexel) const { return (rectTexel - pivot_) / pixelsPerUnit_; }

Bounds Sprite::bounds() const {
  if (vertices_.empty()) return Bounds();
  Vector2 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = Vector2::Min(lo, v);
    hi = Vector2::Max(hi, v);
  }
  Bounds b;
  b.SetMinMax(Vector3(lo.x, lo.y, 0.0f), Vector3(hi.x, hi.y, 0.0f));
  return b;
}

void Sprite::OverrideGeometry(const std::vector<Vector2>& rectVertices, const std::vector<int>& triangles) {
  // Both checks run before anything is cleared, so a refused call keeps the old geometry.
  if (triangles.size() % 3 != 0) {
    Log::Error("Sprite.OverrideGeometry: the triangle count must be a multiple of 3.", this);
    return;
  }
  for (int i : triangles)
    if (i < 0 || i >= static_cast<int>(rectVertices.size())) {
      Log::Error("Sprite.OverrideGeometry: an index lies outside the vertices.", this);
      return;
    }
  vertices_.clear();
  uv_.clear();
  // Without a texture the divisor is 1, which leaves the coordinates in texels.
  float tw = texture_ ? static_cast<float>(texture_->width()) : 1.0f;
  float th = texture_ ? static_cast<float>(texture_->height()) : 1.0f;
  for (const auto& v : rectVertices) {
    vertices_.push_back(ToLocal(v));
    // Vertices count from the rectangle's corner, so its offset is added first: x = 32 plus 64 in
    // a texture 128 wide gives u = 0.75.
    uv_.push_back(Vector2((rect_.x + v.x) / tw, (rect_.y + v.y) / th));
  }
  triangles_ = triangles;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Sprite) {
  type.Base<engine::Object>();
  type.Property("pixelsPerUnit", &engine::Sprite::pixelsPerUnit);
}
