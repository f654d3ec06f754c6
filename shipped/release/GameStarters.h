// The release layer's starters of a game scene: the generic one, the painting runner's, and its
// delayed state switch.
#pragma once

#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// One frame after it starts: enters `gameState`, then `gamePause`, then shows the banner "0".
class StartGame : public engine::Behaviour {
 public:
  /// First state to enter.
  engine::Ref<State> gameState;
  /// State entered right after it.
  engine::Ref<State> gamePause;

  void Start() override;

 private:
  engine::Routine StartCRT();
};

/// The painting runner's starter: when it starts, enters `gameState` and shows the banner "0".
class PelorinGameStart : public engine::Behaviour {
 public:
  /// State to enter.
  engine::Ref<State> gameState;

  void Start() override;
};

/// Enters `gameState` 0.5 s of scaled time after it starts and after each `SwitchState`; every call
/// waits on its own, so two calls change the state twice. Asks no ad.
class PelorinGameManagerCN : public engine::Behaviour {
 public:
  /// State to enter.
  engine::Ref<State> gameState;

  void Start() override;
  /// Starts another delayed change (bound to controls).
  void SwitchState();

 private:
  engine::Routine SwitchCRT();
};
