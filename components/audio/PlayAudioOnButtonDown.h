// Plays a sound-effect record the moment the pointer goes down on its object.
#pragma once

#include "components/audio/AudioSFXData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

/// Press sound of one interface element.
class PlayAudioOnButtonDown : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  /// The button (the own object's button when first placed); kept for designers, the sound
  /// follows the pointer-down notification.
  engine::Ref<engine::Button> Button;
  /// The sound.
  AudioSFXData Data;

  /// Fills `Button` from the own object.
  void Reset();
  /// The event system's pointer-down on this object (inside its pass): calls `OnClick`.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  /// Plays `Data` through the scene's manager (nothing when the scene has none).
  void OnClick();
};
