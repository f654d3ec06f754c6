// Restarts a group of animators at spread-out normalised times of their current states.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// Each time it is enabled, restarts every animator's current layer-0 state at a random normalised time, or
/// evenly: index i of n at (n − 1 − i) / n. Animators that start over because they wake or are enabled in
/// the same activation get their time again in the next frame's routine pass, before they animate.
class SetAnimatorsInWave : public engine::Behaviour {
 public:
  /// Random times in [0, 1] instead of the even spread.
  bool UseRandomOffsync = true;
  /// Step of the even spread; set to 1 / n when it is used.
  float NormalizedOffsync = 0.1f;
  /// The animators (every animator below the component when first placed).
  std::vector<engine::Ref<engine::Animator>> AnimatorList;

  /// Collects the animators below it when first placed.
  void Reset();
  /// Restarts the animators.
  void OnEnable() override;

 private:
  engine::Routine ReapplyCRT(std::vector<engine::Ref<engine::Animator>> animators, std::vector<float> times);
};
