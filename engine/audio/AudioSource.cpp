// Audio sources: the main clip's voice and the one-shots, started and stopped through the mixer.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Controls sounds through the runtime's AudioSystem, keeping only the main voice's id (0 for none)
// and a paused flag. While that voice plays or is paused, the mixer holds its position; otherwise
// startAt_ does, and the next Play uses it up. The id can outlive the sound, so isPlaying asks the
// mixer rather than trusting a nonzero id. One-shots are started without keeping their id, which
// leaves the main voice undisturbed.
float AudioSource::time() const {
  if (voice_ && (isPlaying() || paused_))
    return static_cast<float>(AudioSystem::Current().PositionOf(voice_));
  return static_cast<float>(startAt_);
}

void AudioSource::set_time(float seconds) {
  double length = clip_ ? clip_->length() : 0.0;
  // The negated comparison sends NaN to 0 along with zero and negative values. On a 4 second clip,
  // 10 becomes 4; without a clip the result is 0.
  double t = !(seconds > 0.0f) ? 0.0 : (seconds > length ? length : seconds);
  auto& mixer = AudioSystem::Current();
  if (voice_ && (mixer.IsPlaying(voice_) || paused_)) {
    mixer.SetPosition(voice_, t);
  } else {
    startAt_ = t;
  }
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioSystem::Current().IsPlaying(voice_); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  auto& mixer = AudioSystem::Current();
  // The old voice ends before the clip is looked at, so calling Play with no clip still silences
  // what was playing.
  if (voice_) mixer.End(voice_, AudioEndReason::Stopped);
  voice_ = 0;
  paused_ = false;
  AudioClip* c = clip_.get();
  if (!c) return;
  double start = startAt_;
  // The start position serves once: after set_time(2) on a stopped source, the first Play begins
  // at 2 and the next at 0.
  startAt_ = 0.0;
  // Played backwards, a clip starts from its end.
  if (pitch_ < 0.0f && start <= 0.0) start = c->length();
  voice_ = mixer.Start(this, c, start, 1.0f, false);
}

void AudioSource::Stop() {
  auto& mixer = AudioSystem::Current();
  mixer.EndAll(this, true, AudioEndReason::Stopped);
  voice_ = 0;
  paused_ = false;
  // Also drops a position set in advance, which OnDisable leaves in place.
  startAt_ = 0.0;
}

// Acting only on a playing voice means paused_ is never set while voice_ is 0, so UnPause needs to
// test only the flag.
void AudioSource::Pause() {
  if (!isPlaying()) return;
  AudioSystem::Current().SetPaused(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  AudioSystem::Current().SetPaused(voice_, false);
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot was called with a null AudioClip.", this);
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  // Uses the one-shot's own length, not that of clip_, because backward playback has to begin at
  // its end.
  double start = pitch_ < 0.0f ? oneShot->length() : 0.0;
  AudioSystem::Current().Start(this, oneShot, start, volumeScale, true);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Runs during teardown too, when the mixer may already be gone.
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    if (auto* mixer = rt->FindService<AudioSystem>()) mixer->EndAll(this, true, AudioEndReason::Stopped);
  }
  // Cleared even when no mixer was found, so a later enable does not start with a stale id.
  voice_ = 0;
  paused_ = false;
}

// Gives reflection a one-argument form, registered below under the name PlayOneShot.
void AudioSource::PlayOneShotAtFullVolume(AudioClip* oneShot) { PlayOneShot(oneShot, 1.0f); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AudioSource) {
  type.Base<Behaviour>();
  type.Field("clip", &AudioSource::clip_);
  type.Field("volume", &AudioSource::volume_);
  type.Field("pitch", &AudioSource::pitch_);
  type.Field("loop", &AudioSource::loop_);
  type.Field("mute", &AudioSource::mute_);
  type.Field("playOnAwake", &AudioSource::playOnAwake_);
  // Bound through the setter, so a time set by name is clamped as well; isPlaying has no setter.
  type.Property("time", &AudioSource::time, &AudioSource::set_time);
  type.Property("isPlaying", &AudioSource::isPlaying);
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
  type.Method("Pause", &AudioSource::Pause);
  type.Method("UnPause", &AudioSource::UnPause);
  type.Method("PlayOneShot", &AudioSource::PlayOneShotAtFullVolume);
}
