// One-shot game flow: ending the level, reacting to a game over, and branching a designer event on
// a bool or on a string.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

class GameplayManager;

/// Raises `OnGameOverEvent` on every game over while enabled.
class GameOverEffect : public engine::Behaviour {
 public:
  /// The designer's reaction to a game over.
  engine::WiredEvent<> OnGameOverEvent;
  /// Subscribes to the gameplay manager's game over.
  void OnEnable() override;
  /// Unsubscribes, when the manager still exists.
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void HandleGameOver(int levelIndex);
  engine::Ref<GameplayManager> _manager;
};

/// Wins or loses the level through the gameplay manager.
class WinLoseGameEffect : public engine::Behaviour {
 public:
  /// Ends the level as won.
  void WinGame();
  /// Ends the level as lost.
  void LoseGame();
};

/// Raises one of two designer events by a bool.
class OstrelEventBoolEffect : public engine::Behaviour {
 public:
  /// Raised for true.
  engine::WiredEvent<> OnTrue;
  /// Raised for false.
  engine::WiredEvent<> OnFalse;
  /// Raises `OnTrue` or `OnFalse`.
  void Trigger(bool value);
};

/// Raises a designer event for accepted strings only.
class OstrelEventStringConditionEffect : public engine::Behaviour {
 public:
  /// The accepted strings (compared exactly, case included).
  std::vector<std::string> AcceptableStringList;
  /// Raised for an accepted string.
  engine::WiredEvent<> BypassEvent;
  /// Raises `BypassEvent` when the list holds `id`.
  void Trigger(const std::string& id);
};
