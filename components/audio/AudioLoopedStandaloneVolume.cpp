// A looping source that follows the global volume.
#include "components/audio/AudioLoopedStandaloneVolume.h"

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one audio source to the manager's volume for as long as the component is enabled. Enabling
// subscribes and passes the current volume through the same handler that later changes use, so
// both take one path to the source. Disabling ends the subscription on the manager remembered from
// enabling.
void AudioLoopedStandaloneVolume::Reset() {
  AudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void AudioLoopedStandaloneVolume::OnEnable() {
  // Remembered rather than looked up again later, so the listener is removed from the manager that
  // holds it.
  _subscribed = AudioManager::Instance();
  if (AudioManager* manager = _subscribed.get()) {
    manager->OnCurrentVolumeChanged.AddListener(this, &AudioLoopedStandaloneVolume::OnVolumeChanged);
    // The event reports changes, so without this call the source would keep its old volume until
    // the next one.
    OnVolumeChanged(manager->CurrentVolume());
  } else {
    OnVolumeChanged(1.0f);
  }
}

void AudioLoopedStandaloneVolume::OnDisable() {
  if (AudioManager* manager = _subscribed.get())
    manager->OnCurrentVolumeChanged.RemoveListener(this, &AudioLoopedStandaloneVolume::OnVolumeChanged);
  _subscribed = engine::Ref<AudioManager>();
}

void AudioLoopedStandaloneVolume::OnVolumeChanged(float volume) {
  // A scale of 0.5 at volume 0.8 plays at 0.4.
  if (engine::AudioSource* source = AudioSource.get()) source->set_volume(VolumeScale * volume);
}

ENGINE_REGISTER_TYPE(AudioLoopedStandaloneVolume) {
  type.Base<engine::Behaviour>();
  type.Field("VolumeScale", &AudioLoopedStandaloneVolume::VolumeScale);
  type.Field("AudioSource", &AudioLoopedStandaloneVolume::AudioSource);
  type.Method("OnVolumeChanged", &AudioLoopedStandaloneVolume::OnVolumeChanged);
  type.Reset(&AudioLoopedStandaloneVolume::Reset);
}
