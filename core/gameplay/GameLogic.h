// The scene's one game machine: a state machine over the seven marker states that restores
// the level index before it enters its initial state.
#pragma once

#include "core/states/StateMachine.h"
#include "engine/object/Ref.h"

/// The game state machine of the scene; reached only through `Instance()`, which it sets when it
/// wakes (there is no search). It wakes first among the game types.
class GameLogic : public StateMachine {
 public:
  /// The machine that registered itself when it woke, while it lives (empty otherwise).
  static engine::Ref<GameLogic> Instance();

  /// Registers itself, has the level manager restore the index, then registers the states and
  /// enters the initial state (before the gameplay manager has subscribed).
  void Awake() override;
};
