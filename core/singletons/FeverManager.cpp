// The fever mode's timer and its ending by the gameplay manager.
#include "core/singletons/FeverManager.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"

// Runs a timed mode that ends in one of two ways, both through `StopFever`: the routine's wait
// runs out, or the gameplay manager reports a win or a loss. The flag passed along tells listeners
// which it was.
engine::Ref<FeverManager> FeverManager::Instance() { return SceneSingleton<FeverManager>::Find(); }

void FeverManager::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnGameOver.AddListener(this, &FeverManager::OnLevelEnded);
    manager->OnGameWon.AddListener(this, &FeverManager::OnLevelEnded);
  }
}

void FeverManager::OnDestroy() {
  // While quitting, the gameplay manager is not looked up at all.
  if (_isQuitting) return;
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnGameOver.RemoveListener(this, &FeverManager::OnLevelEnded);
    manager->OnGameWon.RemoveListener(this, &FeverManager::OnLevelEnded);
  }
}

void FeverManager::OnLevelEnded(int) { StopFever(false); }

void FeverManager::StartFever() {
  IsInFever = true;
  // The flag is set before the event, so listeners that read `IsInFever` see the new state.
  OnIsInFeverChanged.Invoke(true, true);
  StartRoutine("FeverCRT", FeverCRT());
}

engine::Routine FeverManager::FeverCRT() {
  co_await engine::WaitForSeconds(FeverDuration);
  StopFever(true);
}

void FeverManager::StopFever(bool internalTimeout) {
  // On a timeout the call comes from inside the routine, which is about to finish by itself.
  if (!internalTimeout) StopRoutine("FeverCRT");
  IsInFever = false;
  OnIsInFeverChanged.Invoke(false, internalTimeout);
}

ENGINE_REGISTER_TYPE(FeverManager) {
  type.Base<engine::Behaviour>();
  type.Field("FeverDuration", &FeverManager::FeverDuration);
  type.Field("IsInFever", &FeverManager::IsInFever);
  type.Method("StartFever", &FeverManager::StartFever);
}
