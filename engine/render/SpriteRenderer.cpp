// Sprite renderers.
#include "engine/render/SpriteRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

// Works out the box a sprite renderer covers, first in local units and then in the world through
// the object's matrix. Simple mode takes the sprite's own geometry; the other modes lay size_
// around the pivot and work without a sprite.
SpriteRenderer::SpriteRenderer() = default;

Sprite* SpriteRenderer::sprite() const { return sprite_.get(); }
void SpriteRenderer::set_sprite(Sprite* value) { sprite_ = value; }

bool SpriteRenderer::TryGetLocalBounds(Bounds& out) const {
  const Vector2 size = size_;
  if (drawMode_ != SpriteDrawMode::Simple) {
    Vector2 pivot(0.5f, 0.5f);
    // The sprite stores its pivot in texels, so it is divided back to a fraction; an empty
    // rectangle keeps the centre.
    if (Sprite* s = sprite_.get(); s && s->rect().width > 0 && s->rect().height > 0)
      pivot = Vector2(s->pivot().x / s->rect().width, s->pivot().y / s->rect().height);
    // Size (4, 2) with pivot (0.5, 0) gives a box from (-2, 0) to (2, 2).
    Vector3 lo(-pivot.x * size.x, -pivot.y * size.y, 0.0f);
    out.SetMinMax(lo, lo + Vector3(size.x, size.y, 0.0f));
  } else {
    Sprite* s = sprite_.get();
    if (!s) return false;
    out = s->bounds();
  }
  // Mirroring about the pivot moves only the centre; the extents stay the same.
  if (flipX_) out.center.x = -out.center.x;
  if (flipY_) out.center.y = -out.center.y;
  return true;
}

bool SpriteRenderer::TryGetWorldBounds(Bounds& out) const {
  Bounds local;
  if (!TryGetLocalBounds(local)) return false;
  out = TransformBounds(local, transform()->localToWorldMatrix());
  return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::SpriteRenderer) {
  type.Base<Renderer>();
  type.Field("sprite", &SpriteRenderer::sprite_);
  type.Field("color", &SpriteRenderer::color_);
  type.Field("flipX", &SpriteRenderer::flipX_);
  type.Field("flipY", &SpriteRenderer::flipY_);
  type.Field("drawMode", &SpriteRenderer::drawMode_);
  type.Field("size", &SpriteRenderer::size_);
}
