// A source at the global volume times a local factor.
#include "components/audio/AudioSourceScaleVolumeBySettings.h"

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps one source at local factor × effective volume. `Apply` does every write; it runs on
// enabling, on the manager's volume event and when the factor is set. The manager found on
// enabling is remembered, so that disabling unsubscribes from that same one. With an effective
// volume of 0.5 and a factor of 0.4, the source gets 0.2.
void AudioSourceScaleVolumeBySettings::Reset() {
  _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void AudioSourceScaleVolumeBySettings::OnEnable() {
  _subscribed = AudioManager::Instance();
  AudioManager* manager = _subscribed.get();
  // The event reports only later changes, so the present volume is applied by hand. A manager that
  // loads afterwards is picked up at the next enable.
  Apply(manager ? manager->CurrentVolume() : 1.0f);
  if (manager)
    manager->OnCurrentVolumeChanged.AddListener(this, &AudioSourceScaleVolumeBySettings::OnVolumeChanged);
}

void AudioSourceScaleVolumeBySettings::OnDisable() {
  if (_isQuitting) return;
  if (AudioManager* manager = _subscribed.get())
    manager->OnCurrentVolumeChanged.RemoveListener(this, &AudioSourceScaleVolumeBySettings::OnVolumeChanged);
  _subscribed = engine::Ref<AudioManager>();
}

void AudioSourceScaleVolumeBySettings::OnApplicationQuit() { _isQuitting = true; }

void AudioSourceScaleVolumeBySettings::SetLocalVolumeScale(float scale) {
  _localVolumeScale = scale;
  // Asks for the volume afresh instead of using `_subscribed`, so a new factor also reaches the
  // source while this component is disabled.
  Apply(AudioManager::EffectiveVolume());
}

void AudioSourceScaleVolumeBySettings::OnVolumeChanged(float volume) { Apply(volume); }

void AudioSourceScaleVolumeBySettings::Apply(float volume) {
  if (engine::AudioSource* source = _audioSource.get()) source->set_volume(_localVolumeScale * volume);
}

ENGINE_REGISTER_TYPE(AudioSourceScaleVolumeBySettings) {
  type.Base<engine::Behaviour>();
  type.Field("_localVolumeScale", &AudioSourceScaleVolumeBySettings::_localVolumeScale);
  type.Field("_audioSource", &AudioSourceScaleVolumeBySettings::_audioSource);
  type.Property("LocalVolumeScale", &AudioSourceScaleVolumeBySettings::LocalVolumeScale,
                &AudioSourceScaleVolumeBySettings::SetLocalVolumeScale);
  type.Method("SetLocalVolumeScale", &AudioSourceScaleVolumeBySettings::SetLocalVolumeScale);
  type.Reset(&AudioSourceScaleVolumeBySettings::Reset);
}
