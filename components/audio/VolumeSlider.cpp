// The volume slider's two-way binding.
#include "components/audio/VolumeSlider.h"

#include "components/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

// Ties a slider and the audio manager's volume together through two listeners. A slider move goes
// through OnValueChanged to ChangeVolume, and the manager's event comes back through
// OnAudioVolumeChanged, which sets the slider only when the two values differ. Both listeners are
// added in Start and removed in OnDestroy, except when the application is quitting.
void VolumeSlider::Reset() { Slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>()); }

void VolumeSlider::Start() {
  engine::Slider* slider = Slider.get();
  if (!slider) {
    engine::Log::Warning("VolumeSlider - no Slider is set; the volume cannot be changed here", this);
    return;
  }
  _subscribedSlider = Slider;
  _sliderListener = slider->onValueChanged.AddListener([self = engine::Ref<VolumeSlider>(this)](float value) {
    if (self) self->OnValueChanged(value);
  });
  // The manager subscribed to is remembered, so OnDestroy leaves that one without asking
  // Instance() again.
  _manager = AudioManager::Instance();
  if (AudioManager* manager = _manager.get())
    manager->OnCurrentVolumeChanged.AddListener(this, &VolumeSlider::OnAudioVolumeChanged);
  // The slider's listener is already attached here, so a set that changes the slider can pass the
  // value back through ChangeVolume once.
  OnAudioVolumeChanged(0.0f);
}

void VolumeSlider::OnDestroy() {
  if (_isQuitting) return;
  if (engine::Slider* slider = _subscribedSlider.get())
    slider->onValueChanged.RemoveListener(_sliderListener);
  if (AudioManager* manager = _manager.get())
    manager->OnCurrentVolumeChanged.RemoveListener(this, &VolumeSlider::OnAudioVolumeChanged);
}

void VolumeSlider::OnApplicationQuit() { _isQuitting = true; }

void VolumeSlider::OnValueChanged(float value) {
  if (engine::Ref<AudioManager> manager = AudioManager::Instance()) manager->ChangeVolume(value);
}

void VolumeSlider::OnAudioVolumeChanged(float) {
  engine::Slider* slider = Slider.get();
  engine::Ref<AudioManager> manager = AudioManager::Instance();
  if (!slider || !manager) return;
  const float volume = manager->CurrentVolumeScale();
  if (slider->value() != volume) slider->set_value(volume);
}

ENGINE_REGISTER_TYPE(VolumeSlider) {
  type.Base<engine::Behaviour>();
  type.Field("Slider", &VolumeSlider::Slider);
  type.Method("OnValueChanged", &VolumeSlider::OnValueChanged);
  type.Method("OnAudioVolumeChanged", &VolumeSlider::OnAudioVolumeChanged);
  type.Reset(&VolumeSlider::Reset);
}
