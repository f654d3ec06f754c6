// The contract of every gameplay component the gameplay manager drives through a level.
#pragma once

#include "engine/object/Component.h"

/// An entry of `GameplayManager::GameplayBehaviourList`. The manager calls these inside the
/// game machine's state changes, in list order; they may change the state (the change nests),
/// create or destroy objects and add entries to the list (reached in the same pass).
class GameplayBehaviourBase : public engine::Behaviour {
 public:
  /// The game starts (Gameplay entered from any state but Paused); the level is chosen by then.
  virtual void Setup() = 0;
  /// Paused entered.
  virtual void Pause() {}
  /// Paused left for Gameplay.
  virtual void Resume() {}
  /// A won or lost level has changed the state.
  virtual void Stop() {}
  /// PostOver entered (false) or the menu is being entered through `GoToMenu` (true).
  virtual void Unsetup(bool isQuittingGameplay) = 0;
};
