// The frame's particle step.
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/log/Guard.h"
#include "engine/runtime/Time.h"

namespace engine {

ParticleSimulation::ParticleSimulation() {
  // The hook captures the raw this pointer, so this object has to live as long as the runtime can
  // still call the stage.
  Runtime::Current().AddStageHook(
      FrameStage::Particles, [this] { StepAll(); }, 0);
}

ParticleSimulation& ParticleSimulation::Get() { return Runtime::Current().Service<ParticleSimulation>(); }

void ParticleSimulation::Add(ParticleSystem* system) {
  // A second entry for the same system would step it twice in one frame.
  for (const auto& s : systems_)
    if (s.get() == system) return;
  systems_.emplace_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
  auto it = std::find_if(systems_.begin(), systems_.end(),
                         [&](const Ref<ParticleSystem>& s) { return s.get() == system; });
  if (it != systems_.end()) systems_.erase(it);
}

void ParticleSimulation::StepAll() {
  systems_.erase(
      std::remove_if(systems_.begin(), systems_.end(), [](const Ref<ParticleSystem>& s) { return !s; }),
      systems_.end());
  // Enabling or disabling a system edits systems_, so both loops walk a copy; a system added
  // meanwhile waits for the next StepAll.
  std::vector<Ref<ParticleSystem>> snapshot = systems_;
  for (const auto& ref : snapshot) {
    ParticleSystem* ps = ref.get();
    // Checked again here because an earlier system's step may have ended or disabled this one.
    if (!ps || !ps->isActiveAndEnabled()) continue;
    // A frame of 0.02 s at simulationSpeed 2 steps the system by 0.04 s.
    float dt = (ps->main().useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
               ps->main().simulationSpeed;
    Guarded(ps, [&] { ps->Step(dt); });
  }
  // Stop actions may deactivate or destroy objects: they run once every system has stepped.
  for (const auto& ref : snapshot)
    if (ParticleSystem* ps = ref.get()) ps->RunPendingStopAction();
}

}  // namespace engine
