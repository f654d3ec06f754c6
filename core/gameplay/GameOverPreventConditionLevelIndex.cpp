// The level-index game-over veto.
#include "core/gameplay/GameOverPreventConditionLevelIndex.h"

#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"

// Inverts the level manager's answer, asked anew on each call, so the veto keeps no state of its
// own.
bool GameOverPreventConditionLevelIndex::IsGameOverPrevented() {
  return !LevelManager::Instance()->CanLoseByLevelIndex();
}

ENGINE_REGISTER_TYPE(GameOverPreventConditionLevelIndex) { type.Base<GameOverPreventConditionBase>(); }
