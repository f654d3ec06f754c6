// Raw images.
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Holds the texture reference and sizes the rectangle to the part of the texture that is shown.
Texture* RawImage::texture() const { return texture_.get(); }
void RawImage::set_texture(Texture* value) { texture_ = value; }

void RawImage::SetNativeSize() {
  Texture* t = texture_.get();
  RectTransform* rt = rectTransform();
  if (!t || !rt) return;
  float w = static_cast<float>(t->width()) * uvRect_.width,
        h = static_cast<float>(t->height()) * uvRect_.height;
  // Joining the anchors makes sizeDelta the actual size: a texture 256 wide with a uv width of 0.5
  // gives 128.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(w, h));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RawImage) {
  type.Base<Graphic>();
  type.Field("texture", &RawImage::texture_);
  type.Field("uvRect", &RawImage::uvRect_);
}
