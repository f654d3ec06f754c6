// A pooled source's play and its hand-back.
#include "components/audio/AudioSourcePooledMono.h"

#include <algorithm>
#include <cmath>

#include "components/audio/AudioManager.h"
#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

void AudioSourcePooledMono::Reset() {
  Source = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void AudioSourcePooledMono::Play(AudioSingleEffectPitchBridge* effectPitch, float pitch,
                                 engine::AudioClip* clip, float volumeScale) {
  _effectPitch = engine::Ref<AudioSingleEffectPitchBridge>(effectPitch);
  engine::AudioSource* source = Source.get();
  if (!source) {
    engine::Log::Error("AudioSourcePooledMono - Source is not set; the sound is not played", this);
    Done();
    return;
  }
  source->set_pitch(pitch);
  source->set_clip(clip);
  source->set_volume(AudioManager::EffectiveVolume() * volumeScale);
  StopRoutine("DoneCRT");
  if (pitch == 0.0f) {
    // A sound at pitch 0 never ends; holding the source would take it from the pool for good.
    engine::Log::Warning("AudioSourcePooledMono - pitch 0 on \"" + name() +
                             "\" never ends the sound; it is stopped and handed back at once",
                         this);
    source->Stop();
    Done();
    return;
  }
  source->Play();
  // The source plays on real time whatever the time scale, and a pitch of p plays the clip in length / |p|.
  const float length = clip ? std::max(0.0f, clip->length()) : 0.0f;
  StartRoutine("DoneCRT", DoneCRT(length / std::abs(pitch)));
}

engine::Routine AudioSourcePooledMono::DoneCRT(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  Done();
}

void AudioSourcePooledMono::Done() {
  if (AudioSingleEffectPitchBridge* bridge = _effectPitch.get()) bridge->PlayDone(this);
}

ENGINE_REGISTER_TYPE(AudioSourcePooledMono) {
  type.Base<engine::Behaviour>();
  type.Field("Source", &AudioSourcePooledMono::Source);
  type.Method("Done", &AudioSourcePooledMono::Done);
  type.Reset(&AudioSourcePooledMono::Reset);
}
