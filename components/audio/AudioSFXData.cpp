// Playing a sound-effect record through the sound manager.
#include "components/audio/AudioSFXData.h"

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/TypeRegistry.h"

// Passes the whole record to the scene's manager, which chooses the volume; the manager is looked
// up on each call, so the record stores no handle.
void AudioSFXData::Play() const {
  if (engine::Ref<AudioManager> manager = AudioManager::Instance()) manager->PlayAudioSFXData(*this);
}

ENGINE_REGISTER_TYPE(AudioSFXData) {
  type.Field("Clip", &AudioSFXData::Clip);
  type.Field("OverrideVolume", &AudioSFXData::OverrideVolume);
}
