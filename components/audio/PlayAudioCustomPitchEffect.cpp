// Pitched plays by scale step or semitone.
#include "components/audio/PlayAudioCustomPitchEffect.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a musical step into a playback pitch and plays the clip once at it. A scale step is first
// looked up in the list to get semitones, while a semitone request goes straight through; both
// meet in one private method that sets the source's pitch and plays.
void PlayAudioCustomPitchEffect::PlayScaleOffset(int scaleOffset) {
  const int count = static_cast<int>(ScaleOffsetList.size());
  if (scaleOffset < 0 || scaleOffset >= count) {
    engine::Log::Error("PlayAudioCustomPitchEffect - scale step " + std::to_string(scaleOffset) +
                           " is outside ScaleOffsetList (count " + std::to_string(count) + "); nothing plays",
                       this);
    return;
  }
  // With the default list, step 4 gives 7 semitones and step 7 gives 12, a full octave.
  PlayAtSemitones(ScaleOffsetList[static_cast<std::size_t>(scaleOffset)]);
}

void PlayAudioCustomPitchEffect::PlaySemitoneOffset(int semitoneOffset) { PlayAtSemitones(semitoneOffset); }

void PlayAudioCustomPitchEffect::PlayAtSemitones(int semitones) {
  engine::AudioSource* source = AudioSource.get();
  if (!source) {
    engine::Log::Error("PlayAudioCustomPitchEffect - AudioSource is not set; nothing plays", this);
    return;
  }
  // Dividing as doubles matters: 7 / 12 in integers would be 0 and leave the pitch at 1. Here 12
  // semitones give 2.0, -12 give 0.5 and 0 gives 1.0. The pitch is set even when there is no clip
  // to play.
  source->set_pitch(static_cast<float>(std::pow(2.0, static_cast<double>(semitones) / 12.0)));
  if (engine::AudioClip* clip = AudioClip.get()) source->PlayOneShot(clip);
}

ENGINE_REGISTER_TYPE(PlayAudioCustomPitchEffect) {
  type.Base<engine::Behaviour>();
  type.Field("AudioClip", &PlayAudioCustomPitchEffect::AudioClip);
  type.Field("AudioSource", &PlayAudioCustomPitchEffect::AudioSource);
  type.Field("ScaleOffsetList", &PlayAudioCustomPitchEffect::ScaleOffsetList);
  type.Method("PlayScaleOffset", &PlayAudioCustomPitchEffect::PlayScaleOffset);
  type.Method("PlaySemitoneOffset", &PlayAudioCustomPitchEffect::PlaySemitoneOffset);
}
