// The animator step of the frame for one runtime: every enabled animator on an active
// object advances once, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Animator;

/// Per-runtime animator state; made on first use, when it hooks itself into the frame's animator stage.
class AnimatorSystem : public RuntimeService {
 public:
  AnimatorSystem();
  /// The system of the current runtime.
  static AnimatorSystem& Get();
  /// Animators take part while enabled and active (their OnEnable / OnDisable call these).
  void Add(Animator* animator);
  void Remove(Animator* animator);
  /// Runs the animator step now (the frame does it once per frame).
  void StepAll();

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
