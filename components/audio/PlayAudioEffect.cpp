// Playing a clip from a designer event.
#include "components/audio/PlayAudioEffect.h"

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Hands a clip and its volume factor to the scene's audio manager, looked up anew at each call,
// and only warns when there is none.
void PlayAudioEffect::Play() {
  engine::Ref<AudioManager> manager = AudioManager::Instance();
  if (!manager) {
    engine::Log::Warning("No audio manager in scene!");
    return;
  }
  // The clip is not checked here, so an unset one reaches the manager as null.
  manager->PlaySoundEffect(Clip.get(), VolumeScale);
}

ENGINE_REGISTER_TYPE(PlayAudioEffect) {
  type.Base<engine::Behaviour>();
  type.Field("Clip", &PlayAudioEffect::Clip);
  type.Field("VolumeScale", &PlayAudioEffect::VolumeScale);
  type.Method("Play", &PlayAudioEffect::Play);
}
