// Designer command that recolours a registered burst emitter's particles.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/object/Component.h"

/// Sets the start colour of the `PS` of the `ParticleSystemEmit` registered under `ID`.
class ParticleSystemEmitSetColor : public engine::Behaviour {
 public:
  /// The registry key recoloured.
  std::string ID = "ID";
  /// The colour `SetColor()` applies.
  engine::Color Color = engine::Color::white();

  /// The registered emitter's start colour becomes `Color`; nothing happens for an unknown ID.
  void SetColor();
  /// The registered emitter's start colour becomes `c`; nothing happens for an unknown ID.
  void SetColor(engine::Color c);
};
