// The vibration ID table and the global interval.
#include "components/audio/VibrationEmitController.h"

#include "core/base/SceneSingleton.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Maps vibration IDs to presets and can space requests out in time before passing them to the
// vibration manager. Both static requests first ask the scene's controller, if there is one, for
// permission, and an accepted request claims the time slot at once. The ID form also needs the
// controller for its table, while the preset form works without one.
engine::Ref<VibrationEmitController> VibrationEmitController::Instance() {
  return SceneSingleton<VibrationEmitController>::Find();
}

bool VibrationEmitController::CanVibrate() {
  if (!UseGlobalTimeLimitBetweenVibrations) return true;
  const float t = engine::Time::time();
  // −1 means nothing was accepted yet: the first request passes whatever the interval.
  if (_lastVibrationTime >= 0.0f && _lastVibrationTime > t - GlobalTimeLimitBetweenVibrations) return false;
  // Only accepted requests move this time, so a burst of refused ones does not prolong the wait.
  // With an interval of 0.1 and a request accepted at 2.0, one at 2.05 is refused and one at 2.25
  // passes.
  _lastVibrationTime = t;
  return true;
}

bool VibrationEmitController::InstanceCanVibrate(engine::Ref<VibrationEmitController>& controller) {
  // The controller is handed back so that the caller uses the same one that was asked.
  controller = Instance();
  return !controller || controller->CanVibrate();
}

void VibrationEmitController::Vibrate(const std::string& id) {
  engine::Ref<VibrationEmitController> controller;
  // The second test is needed because a missing controller counts as permission, yet the loop
  // below reads its table.
  if (!InstanceCanVibrate(controller) || !controller) return;
  for (const VibrationData& entry : controller->VibrationDataList) {
    if (entry.ID != id) continue;
    if (engine::Ref<VibrationManager> manager = VibrationManager::Instance())
      manager->Vibrate(entry.HapticType);
    // The search ends at the first match even when no manager was there to play it.
    return;
  }
}

void VibrationEmitController::Vibrate(HapticPreset hapticType) {
  engine::Ref<VibrationEmitController> controller;
  if (!InstanceCanVibrate(controller)) return;
  if (engine::Ref<VibrationManager> manager = VibrationManager::Instance()) manager->Vibrate(hapticType);
}

ENGINE_REGISTER_TYPE(VibrationEmitController::VibrationData) {
  type.Name("VibrationEmitController.VibrationData");
  type.Field("ID", &VibrationEmitController::VibrationData::ID);
  type.Field("HapticType", &VibrationEmitController::VibrationData::HapticType);
}

ENGINE_REGISTER_TYPE(VibrationEmitController) {
  type.Base<engine::Behaviour>();
  type.Field("UseGlobalTimeLimitBetweenVibrations",
             &VibrationEmitController::UseGlobalTimeLimitBetweenVibrations);
  type.Field("GlobalTimeLimitBetweenVibrations", &VibrationEmitController::GlobalTimeLimitBetweenVibrations);
  type.Field("VibrationDataList", &VibrationEmitController::VibrationDataList);
}
