// The rich-text glyph wave.
#include "interface/widgets/TextAnimationIncrease.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RichText.h"

namespace {
// Characters drawn without ink: they keep their place in the wave but are not scaled.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// Each corner keeps its direction from c and only its distance changes: with c.x = 10 and v.x =
// 14, a factor of 2.5 gives 20, and a factor of -0.5 gives 8, on the other side of the centre.
engine::Vector3 ScaleAbout(const engine::Vector3& v, const engine::Vector3& c, float f) {
  return c + (v - c) * f;
}
}  // namespace

void TextAnimationIncrease::Update() {
  if (!TextComponent) return;
  // Must come before the wave: ApplyWave scales the corners in place, so without a fresh layout
  // each frame's factor would multiply the last one's.
  TextComponent->ForceMeshUpdate();
  ApplyWave(engine::Time::realtimeSinceStartup());
}

void TextAnimationIncrease::ApplyWave(float seconds) {
  if (!TextComponent) return;
  for (engine::GlyphQuad& g : TextComponent->mutableGlyphs()) {
    if (!g.visible || IsBlank(g.character)) continue;
    const engine::Vector3 c = (g.bottomLeft + g.topLeft + g.topRight + g.bottomRight) * 0.25f;
    // With the defaults the factor runs from 2.5 (cos = 1) to -0.5 (cos = -1), and the crest sits
    // at index 20 × seconds.
    const float f =
        std::cos(seconds * Frequency + WaveSize * static_cast<float>(g.index)) * Amplitude + BaseSize;
    g.bottomLeft = ScaleAbout(g.bottomLeft, c, f);
    g.topLeft = ScaleAbout(g.topLeft, c, f);
    g.topRight = ScaleAbout(g.topRight, c, f);
    g.bottomRight = ScaleAbout(g.bottomRight, c, f);
  }
}

ENGINE_REGISTER_TYPE(TextAnimationIncrease) {
  using C = TextAnimationIncrease;
  type.Base<engine::Behaviour>();
  type.Field("TextComponent", &C::TextComponent);
  type.Field("BaseSize", &C::BaseSize);
  type.Field("Amplitude", &C::Amplitude);
  type.Field("Frequency", &C::Frequency);
  type.Field("WaveSize", &C::WaveSize);
}
