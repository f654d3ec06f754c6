// The game machine's wake: self-registration, level restore, then the initial state.
#include "core/gameplay/GameLogic.h"

#include "core/base/SceneSingleton.h"
#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"

engine::Ref<GameLogic> GameLogic::Instance() { return SceneSingleton<GameLogic>::Registered(); }

void GameLogic::Awake() {
  SceneSingleton<GameLogic>::Register(this);
  LevelManager::Instance()->Initialize();
  Initialize();
}

ENGINE_REGISTER_TYPE(GameLogic) {
  type.Base<StateMachine>();
  type.ExecutionOrder(-1000);
}
