// One state of a scene state machine: an ID, an object shown while the state is current,
// and designer events at its start, one frame after its start and at its end.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

class StateMachine;

/// Base of every state. States are told apart by exact type and by ID within their machine.
/// The state callbacks run inside `StateMachine::ChangeState`; they may change the state
/// again (the inner change runs to its end first) and may create or destroy objects.
class State : public engine::Behaviour {
 public:
  /// The state's ID as designers set it; when empty, `ID()` is the type name.
  std::string _id;
  /// Shown at each start of the state and hidden at each end; untouched at registration.
  engine::Ref<engine::GameObject> ObjectToActivate;
  /// The machine that registered this state (empty until registered).
  engine::Ref<StateMachine> _myStateMachine;
  /// Raised when the state starts (designer-bound reactions; they may change the state again).
  engine::WiredEvent<> OnStart;
  /// Raised one frame after the state started.
  engine::WiredEvent<> OnFrameAfterStart;
  /// Raised when the state ends.
  engine::WiredEvent<> OnEnd;

  /// `_id` when set, otherwise the full name of the state's exact type ("GameStateSetup").
  std::string ID() const;

  /// Stores the machine, then runs `CustomInitialize`.
  void Initialize(StateMachine* stateMachine);
  /// Registration hook of a concrete state; does nothing here.
  virtual void CustomInitialize() {}
  /// Entered: shows `ObjectToActivate`, raises `OnStart`, and one frame later `OnFrameAfterStart`
  /// (even when the state was left meanwhile; only deactivating this object stops it).
  virtual void OnStateStart(engine::Ref<State> lastState);
  /// Every frame while current (scaled seconds; 0 while the time scale is 0); does nothing here.
  virtual void OnStateUpdate(float t) {}
  /// Left: hides `ObjectToActivate`, raises `OnEnd`.
  virtual void OnStateEnd(engine::Ref<State> nextState);
  /// Makes this state current in its machine (a designer command for buttons and events).
  virtual void ChangeToThisState();

 private:
  engine::Routine FrameAfterStartCRT();
};
