// The gameplay behaviour state: start and end around the composite's lifecycle.
#include "core/gameplay/GameplayBehaviourBaseState.h"

#include "core/gameplay/GameplayBehaviourBaseStateMachine.h"
#include "core/gameplay/GameplayBehaviourBaseStateNextEvaluator.h"
#include "engine/reflect/TypeRegistry.h"

// Ties visibility to the composite's lifecycle: content is set up before it is shown and hidden
// before it is stopped. Stop and Unsetup hide as well, because the machine also calls them
// directly, without EndState.
void GameplayBehaviourBaseState::StartState() {
  Setup();
  Show();
}

void GameplayBehaviourBaseState::EndState() {
  Hide();
  Stop();
}

void GameplayBehaviourBaseState::Stop() {
  GameplayBehaviourBaseUpdateableComposite::Stop();
  Hide();
}

// The machine calls this on each state in its list, so it can reach one that was never started.
void GameplayBehaviourBaseState::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateableComposite::Unsetup(isQuittingGameplay);
  Hide();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseState) {
  type.Base<GameplayBehaviourBaseUpdateableComposite>();
  type.Field("ID", &GameplayBehaviourBaseState::ID);
  type.Field("NextEvaluator", &GameplayBehaviourBaseState::NextEvaluator);
  type.Method("StartState", &GameplayBehaviourBaseState::StartState);
  type.Method("EndState", &GameplayBehaviourBaseState::EndState);
}
