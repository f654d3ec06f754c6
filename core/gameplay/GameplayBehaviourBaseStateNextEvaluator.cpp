// The two state evaluators: next state, and win.
#include "core/gameplay/GameplayBehaviourBaseStateNextEvaluator.h"

#include "core/gameplay/GameplayBehaviourBaseStateMachine.h"
#include "core/gameplay/GameplayBehaviourBaseStateWinEvaluator.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the end of a state into a step of its owner. The base evaluator asks the state's own
// machine for the next state; the derived one overrides the same call to report a win to the
// gameplay manager, without itself changing the machine's state.
void GameplayBehaviourBaseStateNextEvaluator::EvaluateState(engine::Ref<GameplayBehaviourBaseState> state) {
  state->MyStateMachine->ChangeToNextState();
}

void GameplayBehaviourBaseStateWinEvaluator::EvaluateState(engine::Ref<GameplayBehaviourBaseState> state) {
  GameplayManager::Instance()->GameWon();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseStateNextEvaluator) {
  type.Base<engine::Behaviour>();
  type.Method("EvaluateState", &GameplayBehaviourBaseStateNextEvaluator::EvaluateState);
}
ENGINE_REGISTER_TYPE(GameplayBehaviourBaseStateWinEvaluator) {
  type.Base<GameplayBehaviourBaseStateNextEvaluator>();
}
