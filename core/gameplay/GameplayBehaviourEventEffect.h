// A gameplay behaviour that turns the lifecycle and the level's win and loss into editor-wired
// events for designers.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/reflect/WiredEvent.h"

/// Raises `OnSetup`, `OnStop` and `OnUnsetup` from the lifecycle calls, and `OnWin` and
/// `OnLose` from the gameplay manager's win and loss events (subscribed when it wakes, for its
/// whole life). Bound calls run inside the gameplay manager's state change.
class GameplayBehaviourEventEffect : public GameplayBehaviourBase {
 public:
  /// Raised by `Setup`.
  engine::WiredEvent<> OnSetup;
  /// Raised by `Stop`.
  engine::WiredEvent<> OnStop;
  /// Raised when the level is won.
  engine::WiredEvent<> OnWin;
  /// Raised when the level is lost.
  engine::WiredEvent<> OnLose;
  /// Raised by `Unsetup`.
  engine::WiredEvent<> OnUnsetup;

  /// Raises `OnSetup`.
  void Setup() override { OnSetup.Invoke(); }
  /// Raises `OnStop`.
  void Stop() override { OnStop.Invoke(); }
  /// Raises `OnUnsetup`.
  void Unsetup(bool isQuittingGameplay) override { OnUnsetup.Invoke(); }

  /// Subscribes to the gameplay manager's win and loss events.
  void Awake() override;

 private:
  void OnGameWonListener(int levelIndex) { OnWin.Invoke(); }
  void OnGameOverListener(int levelIndex) { OnLose.Invoke(); }
};
