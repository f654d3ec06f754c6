// Designer command that retunes how many particles a registered burst emitter fires by default.
#pragma once

#include <string>

#include "engine/object/Component.h"

/// Sets the `DefaultEmitCount` of the `ParticleSystemEmit` registered under `ID`.
class ParticleSystemEmitChangeAmount : public engine::Behaviour {
 public:
  /// The registry key retuned.
  std::string ID;

  /// The registered emitter's `DefaultEmitCount` becomes `newEmitCount`; nothing happens for an unknown ID.
  void Apply(int newEmitCount);
};
