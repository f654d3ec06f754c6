// Designer-facing vibration requests.
#include "components/audio/VibrationEmitInvoker.h"

#include "components/audio/VibrationEmitController.h"
#include "engine/reflect/TypeRegistry.h"

// Gives designer events one entry point for vibrations and forwards to the controller's static
// requests, where the interval test and the ID lookup happen. The ID switch steers only the call
// without arguments; the other two use what they are given.
void VibrationEmitInvoker::Vibrate() {
  if (UseID)
    Vibrate(ID);
  else
    Vibrate(HapticType);
}

void VibrationEmitInvoker::Vibrate(const std::string& id) { VibrationEmitController::Vibrate(id); }

void VibrationEmitInvoker::Vibrate(HapticPreset hapticType) { VibrationEmitController::Vibrate(hapticType); }

ENGINE_REGISTER_TYPE(VibrationEmitInvoker) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &VibrationEmitInvoker::ID);
  type.Field("UseID", &VibrationEmitInvoker::UseID);
  type.Field("HapticType", &VibrationEmitInvoker::HapticType);
  // Three overloads share one name, so each cast selects a signature and each gets a distinct
  // registered name.
  type.Method("Vibrate", static_cast<void (VibrationEmitInvoker::*)()>(&VibrationEmitInvoker::Vibrate));
  type.Method("VibrateWithID", static_cast<void (VibrationEmitInvoker::*)(const std::string&)>(
                                   &VibrationEmitInvoker::Vibrate));
  type.Method("VibrateWithType",
              static_cast<void (VibrationEmitInvoker::*)(HapticPreset)>(&VibrationEmitInvoker::Vibrate));
}
