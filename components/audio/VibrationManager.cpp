// The haptics switch, its preference, and the requests it lets through.
#include "components/audio/VibrationManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

// Lets haptic requests through only while a saved switch is on. Waking registers the manager as
// the scene's instance and loads the switch; changing it through the setter saves it again.
// Continuous haptics also set a flag, so that stopping acts only on one started here.
engine::Ref<VibrationManager> VibrationManager::Instance() {
  return SceneSingleton<VibrationManager>::Find();
}

void VibrationManager::set_Instance(VibrationManager* manager) {
  SceneSingleton<VibrationManager>::Register(manager);
}

void VibrationManager::Awake() {
  SceneSingleton<VibrationManager>::Register(this);
  Load();
}

void VibrationManager::SetCanUseVibration(bool value) {
  CanUseVibration = value;
  // Switched off, nothing started here may go on buzzing.
  if (!value) StopVibrateContinous();
  // Saving comes last and happens even when the value did not change.
  Save();
}

void VibrationManager::Save() { engine::Prefs::SetInt(PPKey_CanUseVibration, CanUseVibration ? 1 : 0); }

void VibrationManager::Load() {
  int stored = 1;
  if (engine::Prefs::HasKey(PPKey_CanUseVibration)) {
    // Two reads with different defaults disagree when the key holds another type.
    const int a = engine::Prefs::GetInt(PPKey_CanUseVibration, 0);
    // A stored 1 gives 1 from both reads and a stored 0 gives 0 from both. A key that yields the
    // defaults gives 0 and 1, and the difference reveals it.
    const int b = engine::Prefs::GetInt(PPKey_CanUseVibration, 1);
    if (a != b)
      engine::Log::Warning("VibrationManager - the saved switch under \"" + PPKey_CanUseVibration +
                               "\" is not a whole number; vibration stays on",
                           this);
    else
      stored = a;
  }
  // Any whole number other than 1, such as 2, turns the switch off; a missing key keeps the
  // initial 1 and turns it on.
  CanUseVibration = stored == 1;
}

void VibrationManager::Vibrate(HapticPreset type) {
  if (CanUseVibration) engine::Haptics::PlayPreset(type, false);
}

void VibrationManager::VibrateWarning() { Vibrate(HapticPreset::Warning); }

void VibrationManager::VibrateAdvancedHapticPattern(const std::string& iosJson,
                                                    const std::vector<long long>& androidPattern,
                                                    const std::vector<int>& androidAmplitudes,
                                                    HapticPreset fallbackOldiOS) {
  if (CanUseVibration)
    engine::Haptics::PlayPattern(iosJson, androidPattern, androidAmplitudes, -1, fallbackOldiOS);
}

void VibrationManager::VibrateContinuous(float intensity, float sharpness, float duration,
                                         HapticPreset fallbackOldiOS) {
  if (!CanUseVibration) return;
  // Set only after the switch test, so an ignored request leaves nothing to stop. The flag does
  // not follow the duration: it stays set after the haptic has run out, until a stop is requested.
  _isVibratingContinuous = true;
  engine::Haptics::PlayContinuous(intensity, sharpness, duration, fallbackOldiOS);
}

void VibrationManager::StopVibrateContinous() {
  // The switch is not consulted, because the setter has already cleared it when it calls this.
  // Without a start recorded here, the call does not reach the engine's haptics, and a second stop
  // in a row does nothing.
  if (!_isVibratingContinuous) return;
  _isVibratingContinuous = false;
  engine::Haptics::StopContinuous();
}

ENGINE_REGISTER_TYPE(VibrationManager) {
  type.Base<engine::Behaviour>();
  type.Field("CanUseVibration", &VibrationManager::CanUseVibration);
  type.Method("SetCanUseVibration", &VibrationManager::SetCanUseVibration);
  type.Method("Save", &VibrationManager::Save);
  type.Method("Load", &VibrationManager::Load);
  type.Method("Vibrate", &VibrationManager::Vibrate);
  type.Method("VibrateWarning", &VibrationManager::VibrateWarning);
  type.Method("StopVibrateContinous", &VibrationManager::StopVibrateContinous);
}
