// One-shot animation: a named state on an animation controller, or one picked at random.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Animator;
}

/// Plays a named state.
class PlayCustomAnimation : public engine::Behaviour {
 public:
  /// The controller.
  engine::Ref<engine::Animator> Animator;
  /// The state played.
  std::string AnimationName;
  /// Play on `LayerIndex`, else on the first layer that has the state.
  bool UseLayerIndex = false;
  /// The layer of `UseLayerIndex`.
  int LayerIndex = 0;
  /// Plays it.
  void Execute();
};

/// Plays a state picked at random from a list, on layer 0.
class PlayRandomAnimation : public engine::Behaviour {
 public:
  /// The controller.
  engine::Ref<engine::Animator> Animator;
  /// Start at a random normalized time, else at 0.
  bool IsPlayTimeRandom = true;
  /// Execute whenever enabled.
  bool ExecuteOnEnable = true;
  /// The names picked from.
  std::vector<std::string> AnimationNameList;
  /// `Execute` when `ExecuteOnEnable`.
  void OnEnable() override;
  /// Picks and plays one; an empty list is one warning and nothing plays.
  void Execute();
};
