// The lifecycle-to-wired-event bridge.
#include "core/gameplay/GameplayBehaviourEventEffect.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"

// Connects the manager's win and loss events to the private listeners that raise `OnWin` and
// `OnLose`, dropping the level index. The manager must be findable when this wakes. It raises both
// events before it stops the behaviours, so `OnWin` or `OnLose` comes before the `OnStop` of that
// ending.
void GameplayBehaviourEventEffect::Awake() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  manager->OnGameWon.AddListener(this, &GameplayBehaviourEventEffect::OnGameWonListener);
  manager->OnGameOver.AddListener(this, &GameplayBehaviourEventEffect::OnGameOverListener);
}

ENGINE_REGISTER_TYPE(GameplayBehaviourEventEffect) {
  type.Base<GameplayBehaviourBase>();
  type.Field("OnSetup", &GameplayBehaviourEventEffect::OnSetup);
  type.Field("OnStop", &GameplayBehaviourEventEffect::OnStop);
  type.Field("OnWin", &GameplayBehaviourEventEffect::OnWin);
  type.Field("OnLose", &GameplayBehaviourEventEffect::OnLose);
  type.Field("OnUnsetup", &GameplayBehaviourEventEffect::OnUnsetup);
}
