// Pulses a sprite's transparency on a sine wave in real time.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

/// Every frame: alpha = x + (y − x) × (0.5 + 0.5 sin(2π `SinTimeScale` r)) of `MinMaxAlpha`, r the real time
/// since start; red, green and blue stay those cached at start.
class SpriteSineAlpha : public engine::Behaviour {
 public:
  /// The renderer tinted (nothing happens while it is empty).
  engine::Ref<engine::SpriteRenderer> MySpriteRenderer;
  /// Cycles per second of real time.
  float SinTimeScale = 1.0f;
  /// Alpha at the wave's low (x) and high (y) end.
  engine::Vector2 MinMaxAlpha{0.1f, 0.5f};
  /// The renderer's colour at start.
  engine::Color CachedColor;

  /// Caches the colour and applies once.
  void Start() override;
  /// Applies the alpha of this moment.
  void Update() override;

 private:
  void Apply() const;
};
