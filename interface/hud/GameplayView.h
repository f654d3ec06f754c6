// Groups of interface objects shown in some game states and hidden in the others.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class State;

/// One group: the states it is shown in and its objects.
struct UIObjectPerStateData {
  /// The states of the game's machine in which `GoList` is active.
  std::vector<engine::Ref<State>> StateList;
  /// The objects.
  std::vector<engine::Ref<engine::GameObject>> GoList;

  /// From no state: every object active exactly when `StateList` holds `newState`. Otherwise the
  /// objects change only when the game crosses into or out of the group's states, so objects other
  /// code switched while inside stay as they are.
  void SetActive(const engine::Ref<State>& oldState, const engine::Ref<State>& newState) const;
  /// Every object of `GoList` active = `value`.
  void SetGoListActive(bool value) const;
  /// Whether `state` is one of `StateList` (no state never is).
  bool Contains(const engine::Ref<State>& state) const;
};

/// Follows the gameplay manager's state changes.
class GameplayView : public engine::Behaviour {
 public:
  /// The groups.
  std::vector<UIObjectPerStateData> UIObjectsPerStateList;

  /// Listens to the gameplay manager's state changes, then applies the machine's current state as
  /// entered from no state. A missing machine is reported and no state is applied.
  void Start() override;
  /// Leaves the gameplay manager.
  void OnDestroy() override;
  /// `SetActive(oldState, newState)` on every group.
  void SetUIObjectsPerState(const engine::Ref<State>& oldState, const engine::Ref<State>& newState);
  /// The gameplay manager's state change.
  void OnGameStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState);
};
