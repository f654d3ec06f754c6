// Designer command that fires a particle system of its own, outside the emitter registry.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleSystem;
}

/// Emits `EmitCount` particles on `PS`; never registered.
class ParticleSystemEmitStandalone : public engine::Behaviour {
 public:
  /// The system that emits (the one on the same object when first placed).
  engine::Ref<engine::ParticleSystem> PS;
  /// Particles per emit.
  int EmitCount = 10;

  /// Fills `PS` from the own object.
  void Reset();
  /// Emits `EmitCount` particles (an error without `PS`).
  void Emit();
};
