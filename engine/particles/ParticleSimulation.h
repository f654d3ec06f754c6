// The particle step of the frame for one runtime: every particle system on an active object
// simulates once, then the stop actions of systems that just finished run.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class ParticleSystem;

/// Per-runtime particle state; made on first use, when it hooks itself into the frame's particle stage.
class ParticleSimulation : public RuntimeService {
 public:
  ParticleSimulation();
  /// The simulation of the current runtime.
  static ParticleSimulation& Get();

  /// Gravity the gravity modifiers scale, world units per second squared.
  Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);

  /// Systems take part while their object is active (their OnEnable / OnDisable call these).
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  /// Runs the particle step now (the frame does it once per frame).
  void StepAll();

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
