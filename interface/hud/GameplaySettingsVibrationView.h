// The vibration toggle of the settings panel: flips the haptics manager's switch and mirrors it.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Button;
class Image;
class RichText;
}  // namespace engine

/// Mirrors `VibrationManager::CanUseVibration`; the choice lives in the manager and "PPKey_CanUseVibration".
class GameplaySettingsVibrationView : public engine::Behaviour {
 public:
  /// The toggle (required; the first button on the object or its children when first placed).
  engine::Ref<engine::Button> VibrationButton;
  /// Enabled while vibration is on; optional.
  engine::Ref<engine::Image> VibrationImageOn;
  /// Enabled while vibration is off; optional.
  engine::Ref<engine::Image> VibrationImageOff;
  /// The state label; optional.
  engine::Ref<engine::RichText> VibrationText;
  /// Label text while vibration is on.
  std::string VibrationTextOn = "Vibration ON";
  /// Label text while vibration is off.
  std::string VibrationTextOff = "Vibration OFF";

  /// Draws the state.
  void OnEnable() override;
  /// Listens to the button, then draws once more.
  void Start() override;
  /// Leaves the button.
  void OnDestroy() override;
  /// The icons and the label follow the vibration switch (skipped, reported once, without a manager).
  void UpdateUI();
  /// Flips the switch, which stores "PPKey_CanUseVibration", then draws.
  void OnVibrationClicked();
  /// Fills `VibrationButton`.
  void Reset();

 private:
  engine::Ref<engine::Button> _subscribed;
  engine::ListenerId _clickListener = 0;
};
