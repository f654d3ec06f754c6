// The level's haptics.
#include "interface/progression/VibrationBridge.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/LivesController.h"
#include "interface/views/MissingService.h"

// Connects game events to haptic presets. `Start` finds the vibration manager and subscribes the
// handlers whose switches are set; each handler then plays its preset through that stored
// reference. Changing a switch later has no effect, while a changed preset counts from the next
// event on.
void VibrationBridge::Start() {
  _vm = VibrationManager::Instance();
  if (!_vm) {
    MissingService::Report(this, "VibrationManager", "every haptic of the bridge");
    return;
  }
  if (VibrateOnLifeLost)
    if (engine::Ref<LivesController> lives = LivesController::Instance())
      lives->OnLifeLost.AddListener(this, &VibrationBridge::OnLifeLost);
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  // The life-lost subscription is already made, so a missing gameplay manager costs only the loss
  // and win haptics.
  if (!manager) return;
  if (VibrateOnGameOver) manager->OnGameOver.AddListener(this, &VibrationBridge::OnGameOver);
  if (VibrateOnGameWon) manager->OnGameWon.AddListener(this, &VibrationBridge::OnGameWon);
}

void VibrationBridge::OnLifeLost(int newLives) {
  // Dropping from 2 lives to 1 vibrates; dropping from 1 to 0 does not, leaving that moment to the
  // loss preset of `OnGameOver`.
  if (newLives > 0 && _vm) _vm->Vibrate(LifeLostHapticType);
}

void VibrationBridge::OnGameOver(int currentLevelIndex) {
  if (_vm) _vm->Vibrate(GameOverHapticType);
}

void VibrationBridge::OnGameWon(int levelIndex) {
  if (_vm) _vm->Vibrate(GameWonHapticType);
}

ENGINE_REGISTER_TYPE(VibrationBridge) {
  using C = VibrationBridge;
  type.Base<engine::Behaviour>();
  type.Field("_vm", &C::_vm);
  type.Field("VibrateOnLifeLost", &C::VibrateOnLifeLost);
  type.Field("LifeLostHapticType", &C::LifeLostHapticType);
  type.Field("VibrateOnGameOver", &C::VibrateOnGameOver);
  type.Field("GameWonHapticType", &C::GameWonHapticType);
  type.Field("VibrateOnGameWon", &C::VibrateOnGameWon);
  type.Field("GameOverHapticType", &C::GameOverHapticType);
}
