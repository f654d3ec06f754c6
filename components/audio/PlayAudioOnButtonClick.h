// Plays a sound-effect record whenever its interface button is clicked.
#pragma once

#include "components/audio/AudioSFXData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

/// Click sound of one button.
class PlayAudioOnButtonClick : public engine::Behaviour {
 public:
  /// The button (the own object's button when first placed).
  engine::Ref<engine::Button> Button;
  /// The sound.
  AudioSFXData Data;

  /// Fills `Button` from the own object.
  void Reset();
  /// Wires `OnClick` to the button's click event (warns when no button is set).
  void Awake() override;
  /// Plays `Data` through the scene's manager (nothing when the scene has none).
  void OnClick();
};
