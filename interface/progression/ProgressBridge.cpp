// The level-start reset of the progress.
#include "interface/progression/ProgressBridge.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/ProgressController.h"
#include "interface/views/MissingService.h"

// Subscribes to the gameplay manager's level start and answers each one by resetting the scene's
// `ProgressController`; without a manager at `Start`, nothing is subscribed.
void ProgressBridge::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStart.AddListener(this, &ProgressBridge::OnGameStart);
}

void ProgressBridge::OnGameStart(int levelIndex) {
  // Looked up at each level start instead of being kept, so a controller that has since been
  // replaced is not used.
  engine::Ref<ProgressController> progress = ProgressController::Instance();
  if (!progress) {
    MissingService::Report(this, "ProgressController", "progress reset");
    return;
  }
  progress->ResetProgress();
}

ENGINE_REGISTER_TYPE(ProgressBridge) { type.Base<engine::Behaviour>(); }
