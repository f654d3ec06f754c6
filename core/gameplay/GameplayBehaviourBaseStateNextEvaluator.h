// The evaluator a gameplay behaviour state asks to move its machine on.
#pragma once

#include "core/gameplay/GameplayBehaviourBaseState.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Called by state code or an editor-wired event when a state is done.
class GameplayBehaviourBaseStateNextEvaluator : public engine::Behaviour {
 public:
  /// Moves `state`'s machine to its next state.
  virtual void EvaluateState(engine::Ref<GameplayBehaviourBaseState> state);
};
