// An updateable gameplay behaviour that runs one of its gameplay behaviour states at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "core/gameplay/GameplayBehaviourBaseState.h"
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/object/Ref.h"

/// Every set-up enters `InitialState`; every unsetup unsets all states, ends the current one
/// and leaves the machine without a state. The states are initialised once, at the machine's
/// start or at its first `Setup`, whichever comes first. `OnStateChanged` listeners run inside
/// the change and may change the state again (the change nests).
class GameplayBehaviourBaseStateMachine : public GameplayBehaviourBaseUpdateable {
 public:
  /// Entered by `CustomSetup`.
  engine::Ref<GameplayBehaviourBaseState> InitialState;
  /// Raised after every change with the new current state (empty for none).
  SafeEvent<engine::Ref<GameplayBehaviourBaseState>> OnStateChanged;
  /// The states, in order.
  std::vector<engine::Ref<GameplayBehaviourBaseState>> StateList;
  /// The current state (empty for none).
  engine::Ref<GameplayBehaviourBaseState> CurrentState;

  /// Ends the current state and starts `state` (empty: no state); the same state again is
  /// reported as an error and restarted.
  void ChangeToState(engine::Ref<GameplayBehaviourBaseState> state);
  /// Ends the current state and leaves the machine without one.
  void ChangeToState(std::nullptr_t) { ChangeToState(engine::Ref<GameplayBehaviourBaseState>()); }
  /// Changes to the first state of `StateList` with this ID; error when none has it.
  void ChangeToStateWithID(const std::string& id);
  /// The state after the current one in `StateList` (the first when there is none or it is not
  /// listed); nothing after the last state.
  virtual void ChangeToNextState();
  /// `ChangeToState(InitialState)`; overridable.
  virtual void CustomSetup();

  /// Initialises the states when its start has not yet, its own updateable set-up, then `CustomSetup`.
  void Setup() override;
  /// Its own updateable pause, then the current state's.
  void Pause() override;
  /// Its own updateable resume, then the current state's.
  void Resume() override;
  /// Its own updateable stop, then the current state's.
  void Stop() override;
  /// Its own updateable unsetup, every state's unsetup, then no state (raising `OnStateChanged`).
  void Unsetup(bool isQuittingGameplay) override;
  /// The current state's `CustomUpdate` (its children's).
  void CustomUpdate() override;
  /// Initialises the states (once), then the updateable start step.
  void Start() override;

 private:
  void InitializeStates();

  bool _didInitializeStates = false;
};
