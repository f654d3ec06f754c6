// A per-character wave on a rich text: every frame each visible glyph is scaled about its own
// centre by a factor that travels along the text.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RichText;
}

/// Factor of character i: cos(real seconds since start-up × `Frequency` + `WaveSize` × i) × `Amplitude`
/// + `BaseSize`; a negative factor mirrors the glyph. Runs on real time, so it moves during a pause.
class TextAnimationIncrease : public engine::Behaviour {
 public:
  /// The waving text.
  engine::Ref<engine::RichText> TextComponent;
  /// Factor at the wave's midpoint.
  float BaseSize = 1.0f;
  /// Swing of the factor about `BaseSize`.
  float Amplitude = 1.5f;
  /// Radians per real second (negative: the wave travels towards the end of the text).
  float Frequency = -10.0f;
  /// Phase step in radians from one character to the next (invisible characters count too).
  float WaveSize = 0.5f;

  /// Lays the text out again (dropping last frame's changes) and scales its glyphs.
  void Update() override;
  /// The wave for the real time `seconds` on the current layout of the text.
  void ApplyWave(float seconds);
};
