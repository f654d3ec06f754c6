// The sound toggle of the settings panel: flips the sound manager's switch and mirrors it.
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

/// Mirrors `AudioManager::IsUnmuted`; the choice itself lives in the manager and "PPKey_IsUnmuted".
class GameplaySettingsVolumeView : public engine::Behaviour {
 public:
  /// The toggle (required; the first button on the object or its children when first placed).
  engine::Ref<engine::Button> VolumeButton;
  /// Enabled while sound is on; optional.
  engine::Ref<engine::Image> VolumeImageOn;
  /// Enabled while sound is off; optional.
  engine::Ref<engine::Image> VolumeImageOff;
  /// The state label; optional.
  engine::Ref<engine::RichText> VolumeText;
  /// Label text while sound is on.
  std::string VolumeTextOn = "Sound ON";
  /// Label text while sound is off.
  std::string VolumeTextOff = "Sound OFF";

  /// Draws the state.
  void OnEnable() override;
  /// Listens to the button.
  void Start() override;
  /// Leaves the button.
  void OnDestroy() override;
  /// The icons and the label follow the sound switch (skipped, reported once, without a manager).
  void UpdateUI();
  /// The sound toggle's handler (named so in the scenes that wire it): flips the switch, which stores
  /// "PPKey_IsUnmuted", then draws.
  void OnVibrationClicked();
  /// Fills `VolumeButton` and draws.
  void Reset();

 private:
  engine::Ref<engine::Button> _subscribed;
  engine::ListenerId _clickListener = 0;
};
