// Shadow and outline effects.
#include "engine/ui/Shadow.h"

#include <cmath>

#include "engine/ui/Outline.h"

namespace engine {

namespace {
// Offsets beyond this many canvas units are clamped, as a mesh effect of this kind allows.
constexpr float kMaxDistance = 600.0f;
}  // namespace

void Shadow::set_effectDistance(Vector2 value) {
  auto clamp = [](float v) { return std::fabs(v) > kMaxDistance ? std::copysign(kMaxDistance, v) : v; };
  effectDistance_ = Vector2(clamp(value.x), clamp(value.y));
}

Color Shadow::CopyColor(const Color& vertex) const {
  Color c = effectColor_;
  if (useGraphicAlpha_) c.a *= vertex.a;
  return c;
}

std::vector<Vector2> Outline::copyOffsets() const {
  Vector2 d = effectDistance();
  return {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Shadow) {
  type.Base<Behaviour>();
  type.Field("effectColor", &Shadow::effectColor_);
  type.Field("effectDistance", &Shadow::effectDistance_);
  type.Field("useGraphicAlpha", &Shadow::useGraphicAlpha_);
  type.Method("set_effectColor", &Shadow::set_effectColor);
}
ENGINE_REGISTER_TYPE(engine::Outline) { type.Base<engine::Shadow>(); }
