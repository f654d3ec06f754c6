// The evaluator that wins the level when a gameplay behaviour state is done.
#pragma once

#include "core/gameplay/GameplayBehaviourBaseStateNextEvaluator.h"

/// Ends the level as won through the gameplay manager.
class GameplayBehaviourBaseStateWinEvaluator : public GameplayBehaviourBaseStateNextEvaluator {
 public:
  /// `GameplayManager::Instance()->GameWon()` (ignored outside Gameplay).
  void EvaluateState(engine::Ref<GameplayBehaviourBaseState> state) override;
};
