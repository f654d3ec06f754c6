// The colour effects. A missing target is one warning and nothing changes.
#include "components/effects/ColourEffects.h"

#include <string>

#include "core/utilities/RenderUtilityZyr.h"
#include "core/utilities/VectorUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Changes the colour of a line, a particle system or a sprite through a reference kept on the
// component. Each class pairs a Reset, which looks for a target in the hierarchy and stores it,
// with a setter that resolves the stored reference on each call. A setter that finds no target
// hands its class name and the kind of target to this shared warning and returns.
void ReportMissing(const engine::Component* who, const char* type, const char* what) {
  engine::Log::Warning(
      std::string(type) + " - no " + what + " set on \"" + who->name() + "\"; nothing is changed", who);
}

}  // namespace

void SetLineRendererColor::Reset() {
  // Looks on the own object only, while the Resets of the other two classes also search the
  // children.
  LineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void SetLineRendererColor::SetColor(engine::Color c) {
  engine::LineRenderer* line = LineRenderer.get();
  // Returning a void call is legal in a void function; it joins the report and the early exit.
  if (!line) return ReportMissing(this, "SetLineRendererColor", "line renderer");
  // Both ends get the same colour, so an earlier difference between them is lost.
  line->set_endColor(c);
  line->set_startColor(c);
}

void SetParticleSystemStartColorEffect::Reset() {
  // Passing true includes inactive children, so a system that is switched off is found as well.
  ParticleSystem =
      engine::Ref<engine::ParticleSystem>(gameObject()->GetComponentInChildren<engine::ParticleSystem>(true));
}

void SetParticleSystemStartColorEffect::SetColor(engine::Color c) {
  engine::ParticleSystem* ps = ParticleSystem.get();
  if (!ps) return ReportMissing(this, "SetParticleSystemStartColorEffect", "particle system");
  ParticleSystemUtilityZyr::SetStartColor(ps, c);
}

void SetSpriteRendererAlphaEffect::Reset() {
  SpriteRenderer =
      engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true));
}

void SetSpriteRendererAlphaEffect::SetFactor(float f) {
  engine::SpriteRenderer* sprite = SpriteRenderer.get();
  if (!sprite) return ReportMissing(this, "SetSpriteRendererAlphaEffect", "sprite renderer");
  // The whole colour is read back and only its alpha replaced, so the tint survives. With
  // AlphaRange (0.2, 1), factor 0.5 gives alpha 0.6; SetFactorInverse(0.25) arrives here as 0.75
  // and gives 0.8.
  engine::Color c = sprite->color();
  c.a = VectorUtilityZyr::Lerp(AlphaRange, f);
  sprite->set_color(c);
}

ENGINE_REGISTER_TYPE(SetLineRendererColor) {
  using T = SetLineRendererColor;
  type.Base<engine::Behaviour>();
  type.Field("Color", &T::Color);
  type.Field("LineRenderer", &T::LineRenderer);
  type.Method("SetColor", static_cast<void (T::*)()>(&T::SetColor));
  type.Method("SetColorValue", static_cast<void (T::*)(engine::Color)>(&T::SetColor));
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(SetParticleSystemStartColorEffect) {
  using T = SetParticleSystemStartColorEffect;
  type.Base<engine::Behaviour>();
  type.Field("Color", &T::Color);
  type.Field("ParticleSystem", &T::ParticleSystem);
  type.Method("SetColor", static_cast<void (T::*)()>(&T::SetColor));
  type.Method("SetColorValue", static_cast<void (T::*)(engine::Color)>(&T::SetColor));
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(SetSpriteRendererAlphaEffect) {
  using T = SetSpriteRendererAlphaEffect;
  type.Base<engine::Behaviour>();
  type.Field("SpriteRenderer", &T::SpriteRenderer);
  type.Field("AlphaRange", &T::AlphaRange);
  type.Method("SetFactor", &T::SetFactor);
  type.Method("SetFactorInverse", &T::SetFactorInverse);
  type.Reset(&T::Reset);
}
