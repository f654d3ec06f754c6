// Playing a listed clip at its own volume factor.
#include "components/audio/PlayAudioClipVolumeIndexed.h"

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Plays one entry of a clip list on a source, after setting that source's volume from the global
// effective volume and the entry's own factor. Both overloads end in the indexed one, which checks
// the index and then the source, and reports and stops before anything is changed if either fails.
void PlayAudioClipVolumeIndexed::Execute() { Execute(Index); }

void PlayAudioClipVolumeIndexed::Execute(int index) {
  const int count = static_cast<int>(DataList.size());
  if (index < 0 || index >= count) {
    engine::Log::Error("PlayAudioClipVolumeIndexed - index " + std::to_string(index) +
                           " is outside DataList (count " + std::to_string(count) + "); nothing plays",
                       this);
    return;
  }
  engine::AudioSource* source = Source.get();
  if (!source) {
    engine::Log::Error("PlayAudioClipVolumeIndexed - Source is not set; nothing plays", this);
    return;
  }
  const Data& entry = DataList[static_cast<std::size_t>(index)];
  // The volume is written before the clip is looked at, so an entry without a clip still changes
  // the source. With an effective volume of 0.8 and a factor of 0.5 the source is left at 0.4.
  source->set_volume(AudioManager::EffectiveVolume() * entry.VolumeScale);
  if (engine::AudioClip* clip = entry.Clip.get()) source->PlayOneShot(clip);
}

ENGINE_REGISTER_TYPE(PlayAudioClipVolumeIndexed::Data) {
  type.Name("PlayAudioClipVolumeIndexed.Data");
  type.Field("Clip", &PlayAudioClipVolumeIndexed::Data::Clip);
  type.Field("VolumeScale", &PlayAudioClipVolumeIndexed::Data::VolumeScale);
}

ENGINE_REGISTER_TYPE(PlayAudioClipVolumeIndexed) {
  type.Base<engine::Behaviour>();
  type.Field("Source", &PlayAudioClipVolumeIndexed::Source);
  type.Field("Index", &PlayAudioClipVolumeIndexed::Index);
  type.Field("DataList", &PlayAudioClipVolumeIndexed::DataList);
  type.Method("Execute",
              static_cast<void (PlayAudioClipVolumeIndexed::*)()>(&PlayAudioClipVolumeIndexed::Execute));
  // The overloads share one C++ name, so each is registered under its own name and the cast picks
  // which one is meant.
  type.Method("ExecuteWithIndex",
              static_cast<void (PlayAudioClipVolumeIndexed::*)(int)>(&PlayAudioClipVolumeIndexed::Execute));
}
