// Images: fill settings, native size from the sprite and the filled part of the rectangle.
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Works out an image's natural size from its sprite and the part of its rectangle that a fill
// leaves visible. Both start from the Graphic base, which supplies the canvas and the rect
// transform.
Sprite* Image::sprite() const { return sprite_.get(); }
void Image::set_sprite(Sprite* value) { sprite_ = value; }

// Clamping keeps the filled part inside the rectangle: 1.5 is stored as 1.
void Image::set_fillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

Vector2 Image::nativeSize() const {
  Sprite* s = sprite_.get();
  if (!s) return Vector2();
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  float ppu = s->pixelsPerUnit() > 0.0f ? s->pixelsPerUnit() : 100.0f;
  // With a reference of 100, a 64 by 32 sprite at 200 pixels per unit becomes 32 by 16.
  return s->rect().size() * (reference / ppu);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  // Bringing the anchors together first makes sizeDelta the full size and not an addition to a
  // stretched span.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(nativeSize());
}

Rect Image::filledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (type_ != ImageType::Filled) return r;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    // Origin 1 fills from the far edge: with x 0, width 200 and amount 0.25, the part starts at
    // 150 and is 50 wide.
    return Rect(fillOrigin_ == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.height * fillAmount_;
    return Rect(r.x, fillOrigin_ == 1 ? r.yMax() - h : r.y, r.width, h);
  }
  // The radial methods cut no rectangle, so the whole one is returned.
  return r;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Image) {
  type.Base<Graphic>();
  type.Field("sprite", &Image::sprite_);
  type.Field("type", &Image::type_);
  type.Field("fillMethod", &Image::fillMethod_);
  type.Field("fillAmount", &Image::fillAmount_);
  type.Field("fillClockwise", &Image::fillClockwise_);
  type.Field("fillOrigin", &Image::fillOrigin_);
  type.Field("preserveAspect", &Image::preserveAspect_);
  type.Method("set_fillAmount", &Image::set_fillAmount);
  type.Method("SetNativeSize", &Image::SetNativeSize);
}

namespace {
[[maybe_unused]] const bool kImageEnums = [] {
  // Positions are the stored enum numbers, so reordering the names would change what saved values
  // mean.
  const char* types[] = {"Simple", "Sliced", "Tiled", "Filled"};
  for (int i = 0; i < 4; ++i) engine::EnumRegistry::Add("ImageType", types[i], i);
  const char* methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
  for (int i = 0; i < 5; ++i) engine::EnumRegistry::Add("FillMethod", methods[i], i);
  return true;
}();
}  // namespace
