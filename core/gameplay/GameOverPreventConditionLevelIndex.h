// The game-over veto of the first levels, decided by the level manager.
#pragma once

#include "core/gameplay/GameOverPreventConditionBase.h"

/// Prevents a game over while the current level index is not above
/// `LevelManager::MaxLevelIndexToPreventGameOver` (with its default −1 every level can be lost).
class GameOverPreventConditionLevelIndex : public GameOverPreventConditionBase {
 public:
  bool IsGameOverPrevented() override;
};
