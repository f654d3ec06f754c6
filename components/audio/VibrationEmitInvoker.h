// Lets designer events and animation events ask for a vibration by ID or by preset type.
#pragma once

#include <string>

#include "components/audio/VibrationManager.h"
#include "engine/object/Component.h"

/// Forwards to the static requests of `VibrationEmitController`.
class VibrationEmitInvoker : public engine::Behaviour {
 public:
  /// The ID `Vibrate()` asks for when `UseID`.
  std::string ID = "ID";
  /// `Vibrate()` asks by `ID` (else by `HapticType`).
  bool UseID = true;
  /// The type `Vibrate()` asks for when `UseID` is clear.
  HapticPreset HapticType = HapticPreset::LightImpact;

  /// Asks by `ID` when `UseID`, else by `HapticType`.
  void Vibrate();
  /// `VibrationEmitController::Vibrate(id)`.
  void Vibrate(const std::string& id);
  /// `VibrationEmitController::Vibrate(hapticType)`.
  void Vibrate(HapticPreset hapticType);
};
