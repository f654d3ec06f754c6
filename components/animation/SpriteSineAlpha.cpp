// Colour cache and real-time alpha pulse of the sprite fader.
#include "components/animation/SpriteSineAlpha.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Pulses a sprite's alpha along a sine of real time. Start caches the colour before the first
// write, and each update rebuilds the colour from that cache, so outside colour changes are
// overwritten.
void SpriteSineAlpha::Start() {
  if (MySpriteRenderer) CachedColor = MySpriteRenderer->color();
  Apply();
}

void SpriteSineAlpha::Update() { Apply(); }

void SpriteSineAlpha::Apply() const {
  if (!MySpriteRenderer) return;
  const float r = engine::Time::realtimeSinceStartup();
  // Shifts the sine from -1..1 to 0..1; SinTimeScale is in cycles per second, so 0.5 takes two
  // seconds per pulse.
  const float s = 0.5f + 0.5f * std::sin(2.0f * engine::Mathf::PI * SinTimeScale * r);
  engine::Color c = CachedColor;
  c.a = MinMaxAlpha.x + (MinMaxAlpha.y - MinMaxAlpha.x) * s;
  MySpriteRenderer->set_color(c);
}

ENGINE_REGISTER_TYPE(SpriteSineAlpha) {
  using C = SpriteSineAlpha;
  type.Base<engine::Behaviour>();
  type.Field("MySpriteRenderer", &C::MySpriteRenderer);
  type.Field("SinTimeScale", &C::SinTimeScale);
  type.Field("MinMaxAlpha", &C::MinMaxAlpha);
  type.Field("CachedColor", &C::CachedColor);
}
