// The gameplay behaviour state machine: state changes, lookups by ID and order, and the
// lifecycle forwarded to the current state.
#include "core/gameplay/GameplayBehaviourBaseStateMachine.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Runs one current state at a time and forwards the gameplay lifecycle to it. Start and Setup both
// call InitializeStates, and whichever comes first links the states to the machine. Setup then
// enters InitialState, and each later move goes through ChangeToState, which ends the old state,
// starts the new one and raises OnStateChanged.
void GameplayBehaviourBaseStateMachine::InitializeStates() {
  if (_didInitializeStates) return;
  // Set before the loop, so a state whose Initialize leads back here does not start a second
  // round.
  _didInitializeStates = true;
  // Going by index and re-reading the size lets Initialize add states, which are then reached in
  // the same pass.
  for (std::size_t i = 0; i < StateList.size(); ++i) {
    engine::Ref<GameplayBehaviourBaseState> state = StateList[i];
    if (!state) continue;
    state->MyStateMachine = engine::Ref<GameplayBehaviourBaseStateMachine>(this);
    state->Initialize();
  }
}

void GameplayBehaviourBaseStateMachine::Start() {
  InitializeStates();
  GameplayBehaviourBaseUpdateable::Start();
}

void GameplayBehaviourBaseStateMachine::Setup() {
  // Set up before its own start (activated inside the same state change): the states must
  // know their machine before the initial state starts.
  InitializeStates();
  GameplayBehaviourBaseUpdateable::Setup();
  CustomSetup();
}

// With no InitialState set, this ends any current state and leaves the machine without one.
void GameplayBehaviourBaseStateMachine::CustomSetup() { ChangeToState(InitialState); }

void GameplayBehaviourBaseStateMachine::CustomUpdate() {
  if (CurrentState) CurrentState->CustomUpdate();
}

void GameplayBehaviourBaseStateMachine::Pause() {
  GameplayBehaviourBaseUpdateable::Pause();
  if (CurrentState) CurrentState->Pause();
}

void GameplayBehaviourBaseStateMachine::Resume() {
  GameplayBehaviourBaseUpdateable::Resume();
  if (CurrentState) CurrentState->Resume();
}

// CurrentState is kept, so a later Unsetup still ends that state and thereby stops it once more.
void GameplayBehaviourBaseStateMachine::Stop() {
  GameplayBehaviourBaseUpdateable::Stop();
  if (CurrentState) CurrentState->Stop();
}

void GameplayBehaviourBaseStateMachine::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  // Covers the whole list, not just the current state, so a state's Unsetup must cope with never
  // having been started.
  for (std::size_t i = 0; i < StateList.size(); ++i)
    if (engine::Ref<GameplayBehaviourBaseState> state = StateList[i]) state->Unsetup(isQuittingGameplay);
  // Comes after the loop, so the current state gets its Hide and Stop after its own Unsetup.
  ChangeToState(nullptr);
}

void GameplayBehaviourBaseStateMachine::ChangeToState(engine::Ref<GameplayBehaviourBaseState> state) {
  // Only logs: the change goes on, and the state is ended and started again.
  if (state && state == CurrentState)
    engine::Log::Error("GameplayBehaviourBaseStateMachine - Changing to the same state \"" + state->ID + "\"",
                       gameObject());
  // While EndState runs, CurrentState is still the old state.
  if (engine::Ref<GameplayBehaviourBaseState> current = CurrentState) current->EndState();
  // Must precede StartState, so that a change made from inside it ends this state and not the
  // previous one.
  CurrentState = state;
  if (state) state->StartState();
  // Passes CurrentState, not `state`: if starting A moves on to B, the inner call raises B and
  // this outer one raises B again.
  OnStateChanged.Invoke(CurrentState);
}

void GameplayBehaviourBaseStateMachine::ChangeToStateWithID(const std::string& id) {
  for (std::size_t i = 0; i < StateList.size(); ++i) {
    engine::Ref<GameplayBehaviourBaseState> state = StateList[i];
    // The first match wins, so a later state with the same ID cannot be reached this way.
    if (state && state->ID == id) {
      ChangeToState(state);
      return;
    }
  }
  engine::Log::Error("GameplayBehaviourBaseStateMachine - state with id = \"" + id + "\" not found",
                     gameObject());
}

void GameplayBehaviourBaseStateMachine::ChangeToNextState() {
  if (!CurrentState && StateList.empty()) {
    engine::Log::Error("GameplayBehaviourBaseStateMachine - ChangeToNextState() with an empty StateList",
                       gameObject());
    return;
  }
  // Stays −1 without a current state, or with one that is not in the list, and the next state is
  // then the first.
  std::ptrdiff_t position = -1;
  if (CurrentState)
    for (std::size_t i = 0; i < StateList.size(); ++i)
      if (StateList[i] == CurrentState) {
        position = static_cast<std::ptrdiff_t>(i);
        break;
      }
  const std::size_t next = static_cast<std::size_t>(position + 1);
  // Of three states, position 1 leads to 2, but position 2 gives 3 and returns, leaving the last
  // state running.
  if (next >= StateList.size()) return;  // the last state: nothing follows
  ChangeToState(StateList[next]);
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseStateMachine) {
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("InitialState", &GameplayBehaviourBaseStateMachine::InitialState);
  type.Field("StateList", &GameplayBehaviourBaseStateMachine::StateList);
  type.Method("ChangeToNextState", &GameplayBehaviourBaseStateMachine::ChangeToNextState);
  type.Method("ChangeToStateWithID", &GameplayBehaviourBaseStateMachine::ChangeToStateWithID);
}
