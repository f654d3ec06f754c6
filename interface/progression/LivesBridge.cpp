// The lives bridge to the gameplay manager.
#include "interface/progression/LivesBridge.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/LivesController.h"
#include "interface/views/MissingService.h"

// Ties the lives count to the course of the level. A game start refills the count through the
// controller's setter, which raises the controller's events in turn, and a count lowered to 0
// comes back here and ends the game. The two subscriptions are independent, so either half works
// without the other service.
void LivesBridge::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStart.AddListener(this, &LivesBridge::OnGameStart);
  else
    MissingService::Report(this, "GameplayManager", "LivesBridge refilling the lives");
  if (engine::Ref<LivesController> lives = LivesController::Instance())
    lives->OnLifeLost.AddListener(this, &LivesBridge::OnLifeLost);
  else
    MissingService::Report(this, "LivesController", "LivesBridge");
}

void LivesBridge::OnGameStart(int) {
  if (engine::Ref<LivesController> lives = LivesController::Instance())
    lives->SetNewLives(lives->InitialLives);
}

void LivesBridge::OnLifeLost(int currentLives) {
  // A drop from 3 to 2 stops here; the drop from 1 to 0 goes on to the game over.
  if (currentLives != 0) return;
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) manager->GameOver();
}

ENGINE_REGISTER_TYPE(LivesBridge) { type.Base<engine::Behaviour>(); }
