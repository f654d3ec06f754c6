// The frame's inverse-kinematics stage.
#include "engine/anim/IKSystem.h"

#include <algorithm>

#include "engine/anim/BipedIK.h"
#include "engine/log/Guard.h"

namespace engine {

// Keeps the solver components in the order they were added and runs them in the frame's
// inverse-kinematics stage, through a hook added on construction. SolveAll works on a copy of the
// list, so a Solve may lead to Add or Remove without breaking the loop.
IKSystem::IKSystem() {
  Runtime::Current().AddStageHook(
      FrameStage::InverseKinematics, [this] { SolveAll(); }, 0);
}

IKSystem& IKSystem::Get() { return Runtime::Current().Service<IKSystem>(); }

void IKSystem::Add(IKComponent* solver) {
  for (const auto& s : solvers_)
    if (s.get() == solver) return;
  solvers_.emplace_back(solver);
}

void IKSystem::Remove(IKComponent* solver) {
  // Empty refs are swept out here; SolveAll only skips them.
  solvers_.erase(std::remove_if(solvers_.begin(), solvers_.end(),
                                [&](const Ref<IKComponent>& s) { return !s || s.get() == solver; }),
                 solvers_.end());
}

void IKSystem::SolveAll() {
  std::vector<Ref<IKComponent>> snapshot = solvers_;
  for (const auto& ref : snapshot) {
    IKComponent* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    Guarded(s, [&] { s->Solve(); });
  }
}

}  // namespace engine
