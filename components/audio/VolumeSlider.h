// Binds an interface slider to the global volume, both ways.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Slider;
}

class AudioManager;

/// The settings slider of the global volume. While muted it keeps showing the global volume.
class VolumeSlider : public engine::Behaviour {
 public:
  /// The slider (the own object's slider when first placed).
  engine::Ref<engine::Slider> Slider;

  /// Fills `Slider` from the own object.
  void Reset();
  /// Subscribes to the slider's and the manager's change events, then shows the volume once.
  void Start() override;
  /// Leaves both events (the slider and the manager may outlive this component).
  void OnDestroy() override;
  /// Notes that the application quits.
  void OnApplicationQuit() override;

  /// The slider moved: `AudioManager::ChangeVolume(value)`.
  void OnValueChanged(float value);
  /// The manager's volume changed (the argument is ignored): sets the slider to the global volume
  /// when it shows another value; that set echoes back once and stops at this comparison.
  void OnAudioVolumeChanged(float value);

 private:
  engine::Ref<AudioManager> _manager;
  engine::Ref<engine::Slider> _subscribedSlider;
  engine::ListenerId _sliderListener = 0;
  bool _isQuitting = false;
};
