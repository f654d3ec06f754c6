// The scene's haptics singleton: gates every vibration by the player's switch and keeps the
// switch in the preferences store.
#pragma once

#include <string>
#include <vector>

#include "engine/haptics/HapticsBackend.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// The haptics library's preset types, as scenes store them (selection 0 … none 9).
using HapticPreset = engine::HapticPreset;

/// Sends haptic requests to the engine's haptics while `CanUseVibration` is on. One per scene;
/// found by type on first use.
class VibrationManager : public engine::Behaviour {
 public:
  /// Preferences key of the switch (int; only 1 means on).
  static inline const std::string PPKey_CanUseVibration = "PPKey_CanUseVibration";

  /// The switch; every request is ignored while it is off. Holds the editor value until the
  /// manager wakes and loads the stored one.
  bool CanUseVibration = true;

  /// The cached manager while it lives; otherwise the first one in the loaded scenes, then cached
  /// (empty when the scene has none).
  static engine::Ref<VibrationManager> Instance();
  /// Makes `manager` the cached one (null clears the cache, so the next `Instance` searches).
  static void set_Instance(VibrationManager* manager);

  /// True while a continuous haptic started here was not stopped here.
  bool IsVibratingContinuous() const { return _isVibratingContinuous; }

  /// Sets the switch and saves it; switching off stops a continuous haptic started here.
  void SetCanUseVibration(bool value);
  /// Writes "PPKey_CanUseVibration" = 1 when on, 0 when off (the store's own flushing applies).
  void Save();
  /// Reads the switch (default on): only a stored 1 means on. A stored value of another type is
  /// reported and the default used.
  void Load();

  /// Plays the preset while the switch is on, without a plain-vibration fallback.
  void Vibrate(HapticPreset type);
  /// `Vibrate(Warning)`.
  void VibrateWarning();
  /// Plays an advanced pattern once while the switch is on: the iOS pattern text, the Android
  /// timings (ms) and amplitudes (0–255), and the preset for older iOS devices.
  void VibrateAdvancedHapticPattern(const std::string& iosJson, const std::vector<long long>& androidPattern,
                                    const std::vector<int>& androidAmplitudes, HapticPreset fallbackOldiOS);
  /// Starts a continuous haptic while the switch is on: intensity and sharpness in [0, 1],
  /// `duration` in seconds, the preset for older iOS devices.
  void VibrateContinuous(float intensity, float sharpness, float duration, HapticPreset fallbackOldiOS);
  /// Stops the continuous haptic started here, whatever the switch.
  void StopVibrateContinous();

  /// Caches itself as `Instance` and loads the switch.
  void Awake() override;

 private:
  bool _isVibratingContinuous = false;
};
