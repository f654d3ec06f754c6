// One-shot colour changes: a line's colours, a particle system's start colour and a sprite's alpha
// along a range.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

/// Sets both colours of a line.
class SetLineRendererColor : public engine::Behaviour {
 public:
  /// The colour of `SetColor()`.
  engine::Color Color = engine::Color::white();
  /// The line (the own one when first placed).
  engine::Ref<engine::LineRenderer> LineRenderer;
  /// Fills `LineRenderer`.
  void Reset();
  /// Sets `Color`.
  void SetColor() { SetColor(Color); }
  /// Sets `c` (by name: "SetColorValue").
  void SetColor(engine::Color c);
};

/// Sets a particle system's start colour to a constant colour.
class SetParticleSystemStartColorEffect : public engine::Behaviour {
 public:
  /// The colour of `SetColor()`.
  engine::Color Color = engine::Color::white();
  /// The system (the own or first child's when first placed).
  engine::Ref<engine::ParticleSystem> ParticleSystem;
  /// Fills `ParticleSystem`.
  void Reset();
  /// Sets `Color`.
  void SetColor() { SetColor(Color); }
  /// Sets `c` (by name: "SetColorValue").
  void SetColor(engine::Color c);
};

/// Sets a sprite's alpha along `AlphaRange`, keeping its colour.
class SetSpriteRendererAlphaEffect : public engine::Behaviour {
 public:
  /// The sprite (the own or first child's when first placed).
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Alpha at factor 0 (x) and 1 (y).
  engine::Vector2 AlphaRange{0, 1};
  /// Fills `SpriteRenderer`.
  void Reset();
  /// Alpha = lerp(x, y, f), f clamped to [0, 1].
  void SetFactor(float f);
  /// `SetFactor(1 − f)`.
  void SetFactorInverse(float f) { SetFactor(1.0f - f); }
};
