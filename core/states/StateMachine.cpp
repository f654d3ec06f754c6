// State registration, the change algorithm with its two events, and the per-frame update.
#include "core/states/StateMachine.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Runs one current state out of a registered list. `Initialize` fills the type and ID tables,
// which must happen before a change by ID; all changes then pass through the `ChangeState` that
// takes a reference, and `Update` feeds the current state.
void StateMachine::Initialize() {
  _typeToStateDict.clear();
  _idToStateDict.clear();
  for (std::size_t i = 0; i < States.size(); ++i) {
    State* state = States[i].get();
    if (!state) {
      engine::Log::Error("StateMachine: entry " + std::to_string(i) + " of States is empty; skipped", this);
      continue;
    }
    // `typeid` on the dereferenced pointer gives the exact derived type, so two different
    // subclasses of `State` do not collide.
    const std::type_index type(typeid(*state));
    const std::string id = state->ID();
    if (_typeToStateDict.count(type)) {
      engine::Log::Error("StateMachine: refused a second State of type " + TypeNames::OfObject(state), this);
      continue;
    }
    // Both checks come before either insertion, so a refused state is in neither table and is not
    // initialized; the first one listed wins.
    if (_idToStateDict.count(id)) {
      engine::Log::Error("StateMachine: refused a second State with ID \"" + id + "\"", this);
      continue;
    }
    _typeToStateDict.emplace(type, States[i]);
    // The ID is stored as it is now; a later change of `_id` is not seen until `Initialize` runs
    // again.
    _idToStateDict.emplace(id, States[i]);
    state->Initialize(this);
  }
  if (ResetToInitialStateInInitialize) ChangeState(InitialState);
}

void StateMachine::ResetToInitialState() { ChangeState(InitialState); }

void StateMachine::ChangeState(engine::Ref<State> newState) {
  // A destroyed state counts as none, for the sameness test and for what becomes current.
  if (newState.IsDead()) newState = nullptr;
  // Two empty references also count as the same and return without a warning.
  if (newState == CurrentState) {
    if (newState)
      engine::Log::Warning(
          "Discarded attempt to change to the same state: " + TypeNames::OfObject(newState.get()), this);
    return;
  }
  if (CurrentState) CurrentState->OnStateEnd(newState);
  LastState = CurrentState;
  CurrentState = newState;
  // Both fields are set before the start callback, so it may change the state again. If A changes
  // to B and B's start changes to C, the inner call raises both events with (B, C); the outer call
  // then reads the fields and raises (B, C) too, not (A, B).
  if (newState) newState->OnStateStart(LastState);
  // Each raise copies the pair when it begins: a nested change inside the first raise
  // reaches the post raise, not the rest of the first.
  OnStateChanged.Invoke(LastState, CurrentState);
  OnPostStateChanged.Invoke(LastState, CurrentState);
}

void StateMachine::ChangeState(const std::string& stateID) {
  auto it = _idToStateDict.find(stateID);
  if (it == _idToStateDict.end()) {
    engine::Log::Error("No State with ID \"" + stateID + "\"", this);
    return;
  }
  ChangeState(it->second);
}

void StateMachine::MachineUpdate(float t) {
  if (CurrentState) CurrentState->OnStateUpdate(t);
}

void StateMachine::Update() {
  // With the flag off, the current state is updated only when `MachineUpdate` is called directly,
  // with whatever step the caller passes.
  if (UpdateMachineInMonoUpdate) MachineUpdate(engine::Time::deltaTime());
}

ENGINE_REGISTER_TYPE(StateMachine) {
  type.Base<engine::Behaviour>();
  type.Field("UpdateMachineInMonoUpdate", &StateMachine::UpdateMachineInMonoUpdate);
  type.Field("ResetToInitialStateInInitialize", &StateMachine::ResetToInitialStateInInitialize);
  type.Field("InitialState", &StateMachine::InitialState);
  type.Field("States", &StateMachine::States);
  type.Method("ResetToInitialState", &StateMachine::ResetToInitialState);
  type.Method("ChangeState",
              static_cast<void (StateMachine::*)(const std::string&)>(&StateMachine::ChangeState));
}
