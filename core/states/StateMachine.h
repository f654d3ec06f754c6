// A scene state machine: a designer-ordered list of states registered by exact type and by
// ID, synchronous re-entrant changes, and two change events (first and post).
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/base/TypeNames.h"
#include "core/events/SafeEvent.h"
#include "core/states/State.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Owns `States`, changes between them and raises `OnStateChanged`, then `OnPostStateChanged`,
/// each with (last state, new state). A listener may change the state again: the inner change
/// runs to its end first; the rest of a raise already under way keeps its pair, a raise not yet
/// begun reads the machine's fields when it begins.
class StateMachine : public engine::Behaviour {
 public:
  /// The pair every change event carries: (last state, new state); either may be empty.
  using ChangeEvent = SafeEvent<engine::Ref<State>, engine::Ref<State>>;

  /// Update the current state every frame from this component's own update.
  bool UpdateMachineInMonoUpdate = true;
  /// `Initialize` enters `InitialState`.
  bool ResetToInitialStateInInitialize = true;
  /// Entered by `Initialize` and `ResetToInitialState`; empty enters nothing.
  engine::Ref<State> InitialState;
  /// The machine's states in designer order; no two of one exact type or one ID.
  std::vector<engine::Ref<State>> States;
  /// The state before the last change (may be destroyed since).
  engine::Ref<State> LastState;
  /// The current state; empty before the first change.
  engine::Ref<State> CurrentState;
  /// First change event.
  ChangeEvent OnStateChanged;
  /// Second change event, raised after every listener of the first.
  ChangeEvent OnPostStateChanged;

  /// Registers every state of `States` (a duplicate type or ID is refused with an error and the
  /// rest still register), then enters `InitialState` when `ResetToInitialStateInInitialize`.
  void Initialize();
  /// Enters `InitialState` (designer command).
  void ResetToInitialState();
  /// Changes to `newState` (empty or destroyed: to no state). A change to the current state is
  /// discarded with a warning.
  void ChangeState(engine::Ref<State> newState);
  void ChangeState(std::nullptr_t) { ChangeState(engine::Ref<State>()); }
  /// Changes to the registered state with this ID; error "No State with ID \"id\"" when none.
  void ChangeState(const std::string& stateID);
  /// Changes to the registered state of exactly type `T`; error "No State of type T" when none.
  template <class T>
  void ChangeState() {
    auto it = _typeToStateDict.find(std::type_index(typeid(T)));
    if (it == _typeToStateDict.end()) {
      engine::Log::Error("No State of type " + TypeNames::Of<T>(), this);
      return;
    }
    ChangeState(it->second);
  }
  /// The first state of `States` whose exact type is `T`, or empty.
  template <class T>
  engine::Ref<T> GetState() const {
    for (const auto& s : States)
      if (s && typeid(*s.get()) == typeid(T)) return s.template As<T>();
    return {};
  }
  /// Updates the current state with `t` seconds.
  void MachineUpdate(float t);

  void Update() override;

 private:
  std::unordered_map<std::type_index, engine::Ref<State>> _typeToStateDict;
  std::unordered_map<std::string, engine::Ref<State>> _idToStateDict;
};
