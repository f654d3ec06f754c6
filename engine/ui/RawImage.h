// An interface image that draws a texture directly, with a chosen part of it (uv rect).
#pragma once

#include "engine/math/Rect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

/// A texture (a render texture, a photo) over the rect transform.
class RawImage : public Graphic {
 public:
  /// The drawn texture; empty draws the colour alone.
  Texture* texture() const;
  void set_texture(Texture* value);
  /// Part of the texture drawn, in texture coordinates ((0, 0, 1, 1) is all of it).
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(const Rect& value) { uvRect_ = value; }
  /// Sizes the rectangle to the texture's size times the uv rect's size; nothing without a texture.
  void SetNativeSize();

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
