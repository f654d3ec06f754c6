// The frame's animator step.
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/log/Guard.h"
#include "engine/runtime/Time.h"

namespace engine {

// Holds the runtime's animators and, through a hook added on construction, advances them in the
// frame's animator stage. Each pass first drops empty refs, then updates from a copy of the list,
// so an Update that enables or disables animators can't disturb the loop.
AnimatorSystem::AnimatorSystem() {
  Runtime::Current().AddStageHook(
      FrameStage::Animators, [this] { StepAll(); }, 0);
}

AnimatorSystem& AnimatorSystem::Get() { return Runtime::Current().Service<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator* animator) {
  for (const auto& a : animators_)
    if (a.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find_if(animators_.begin(), animators_.end(),
                         [&](const Ref<Animator>& a) { return a.get() == animator; });
  if (it != animators_.end()) animators_.erase(it);
}

void AnimatorSystem::StepAll() {
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
      animators_.end());
  std::vector<Ref<Animator>> snapshot = animators_;
  for (const auto& ref : snapshot) {
    Animator* a = ref.get();
    // Checked at its turn, since an earlier Update in this pass may have disabled this animator or
    // emptied its ref.
    if (!a || !a->isActiveAndEnabled()) continue;
    float dt =
        a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Guarded(a, [&] { a->Update(dt); });
  }
}

}  // namespace engine
