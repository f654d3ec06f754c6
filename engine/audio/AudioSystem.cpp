// The mixer: starting and ending voices, advancing them with unscaled time, the volume law.
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

namespace engine {

// Keeps every playing voice in one vector in start order, each with its source, clip, position and
// one-shot scale. Gain, pitch and loop are not copied when a voice starts: ViewOf reads them from
// the source whenever a view is built, so later changes reach running voices. Start and Finish
// tell the backend about a voice's two ends. Advance, hooked to the frame's audio stage, moves
// positions, ends voices and hands those left to Mix.
float MixerVolume(float volume) {
  // NaN needs its own test: it fails both comparisons and would otherwise be returned as it is.
  if (std::isnan(volume) || volume <= 0.0f) return 0.0f;
  return volume >= 1.0f ? 1.0f : volume;
}

float VolumeFromSaved(float saved, float fallback) {
  if (std::isnan(saved)) {
    // The fallback goes through the same clamp, so a fallback of 3 gives 1 and a NaN one gives 0.
    Log::Warning("Audio: a saved volume is not a number; using " + std::to_string(MixerVolume(fallback)) +
                 ".");
    return MixerVolume(fallback);
  }
  return MixerVolume(saved);
}

void RecordingAudioBackend::VoiceStarted(const AudioVoiceView& voice) {
  AudioPlayRecord r;
  r.id = voice.id;
  r.clip = voice.clip ? voice.clip->name() : "";
  r.source = voice.source ? voice.source->name() : "";
  r.oneShot = voice.oneShot;
  r.gain = voice.gain;
  r.pitch = voice.pitch;
  Runtime* rt = Runtime::CurrentOrNull();
  r.startTime = rt ? rt->unscaledTime() : 0.0;
  played_.push_back(std::move(r));
}

void RecordingAudioBackend::VoiceEnded(const AudioVoiceView& voice, AudioEndReason reason) {
  Runtime* rt = Runtime::CurrentOrNull();
  // Searches from the newest record. An id with no record, such as a voice started under another
  // backend, changes nothing.
  for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
    if (it->id == voice.id) {
      it->endTime = rt ? rt->unscaledTime() : 0.0;
      it->reason = reason;
      return;
    }
  }
}

AudioSystem::AudioSystem() : runtime_(&Runtime::Current()) {
  // A backend must be in place before the hook, since Advance calls it without a null check.
  SetBackend(nullptr);
  runtime_->AddStageHook(FrameStage::Audio, [this] { Advance(); });
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Runtime::Current().Service<AudioSystem>(); }

// Running voices carry over without a new VoiceStarted, so a backend can get Mix and VoiceEnded
// for ids it has not been told of.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend) {
    recording_ = nullptr;
    backend_ = std::move(backend);
  } else {
    auto rec = std::make_unique<RecordingAudioBackend>();
    // A non-owning pointer taken before the move; the other branch clears it so it cannot outlive
    // its backend.
    recording_ = rec.get();
    backend_ = std::move(rec);
  }
}

AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) const {
  for (const auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

AudioVoiceView AudioSystem::ViewOf(const Voice& v) const {
  AudioVoiceView view;
  view.id = v.id;
  view.clip = v.clip.get();
  const AudioSource* s = v.source.get();
  view.source = s;
  view.position = v.position;
  view.oneShot = v.oneShot;
  if (s) {
    view.pitch = s->pitch();
    view.loop = !v.oneShot && s->loop();
    // Each factor is clamped before multiplying: volume 3 with scale 0.5 gives 0.5, not 1.
    view.gain = s->mute()
                    ? 0.0f
                    : MixerVolume(s->volume()) * MixerVolume(v.volumeScale) * MixerVolume(listenerVolume);
  }
  return view;
}

std::uint64_t AudioSystem::Start(AudioSource* source, AudioClip* clip, double position, float volumeScale,
                                 bool oneShot) {
  Voice v;
  v.id = nextId_++;
  v.source = Ref<AudioSource>(source);
  v.clip = Ref<AudioClip>(clip);
  v.position = position;
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  // Matches the test in Advance: a voice started inside a frame sits out that frame's step, while
  // -1 marks one started between frames.
  v.skipFrame = runtime_->inFrame() ? runtime_->frameCount() : -1;
  v.paused = false;
  voices_.push_back(v);
  backend_->VoiceStarted(ViewOf(voices_.back()));
  return v.id;
}

void AudioSystem::Finish(std::size_t index, AudioEndReason reason) {
  // Copied before the erase because the backend still needs its view; by the time it is called,
  // the voice has left the list.
  Voice v = voices_[index];
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  backend_->VoiceEnded(ViewOf(v), reason);
}

void AudioSystem::End(std::uint64_t id, AudioEndReason reason) {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == id) return Finish(i, reason);
}

void AudioSystem::EndAll(const AudioSource* source, bool oneShotsToo, AudioEndReason reason) {
  // Backwards, because Finish erases entry i and shifts only those already visited.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    const Voice& v = voices_[i];
    if (v.source.get() == source && (oneShotsToo || !v.oneShot)) Finish(i, reason);
  }
}

bool AudioSystem::IsPlaying(std::uint64_t id) const {
  const Voice* v = Find(id);
  return v && !v->paused;
}

void AudioSystem::SetPaused(std::uint64_t id, bool paused) {
  if (Voice* v = Find(id)) v->paused = paused;
}

double AudioSystem::PositionOf(std::uint64_t id) const {
  const Voice* v = Find(id);
  return v ? v->position : 0.0;
}

void AudioSystem::SetPosition(std::uint64_t id, double seconds) {
  Voice* v = Find(id);
  if (!v) return;
  double length = v->clip ? v->clip->length() : 0.0;
  // On a one-second clip, 1.7 becomes 1 and -0.3 becomes 0; without a clip the length counts as 0.
  v->position = seconds < 0.0 ? 0.0 : (seconds > length ? length : seconds);
}

std::vector<AudioVoiceView> AudioSystem::ActiveVoices() const {
  std::vector<AudioVoiceView> out;
  out.reserve(voices_.size());
  for (const auto& v : voices_)
    if (!v.paused) out.push_back(ViewOf(v));
  return out;
}

void AudioSystem::Advance() {
  const float dt = runtime_->unscaledDeltaTime();
  const int frame = runtime_->frameCount();
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    const AudioSource* s = v.source.get();
    const AudioClip* clip = v.clip.get();
    // Tested before the pause check, so a paused voice also ends once its source or clip is gone.
    if (!s || !clip) {
      Finish(i, AudioEndReason::Stopped);
      continue;
    }
    if (v.paused || listenerPaused || v.skipFrame == frame) continue;
    const double length = clip->length();
    const float pitch = s->pitch();
    v.position += static_cast<double>(dt) * pitch;
    if (!v.oneShot && s->loop() && length > 0.0) {
      // fmod keeps the sign: for a one-second clip 1.25 wraps to 0.25, and -0.25 stays negative
      // until the length is added, giving 0.75.
      v.position = std::fmod(v.position, length);
      if (v.position < 0.0) v.position += length;
      continue;
    }
    // Forward play ends at the clip's end, backward play at its start; pitch 0 never ends.
    bool ended = v.position > length || v.position < 0.0 || (pitch > 0.0f && v.position >= length) ||
                 (pitch < 0.0f && v.position <= 0.0);
    if (ended) {
      // Set before Finish, which copies the voice for the backend and leaves `v` unusable.
      v.position = v.position <= 0.0 ? 0.0 : length;
      Finish(i, AudioEndReason::Finished);
    }
  }
  // Runs after the endings, so finished voices are not in the list, while one sitting out its
  // first frame is.
  backend_->Mix(ActiveVoices(), listenerPaused ? 0.0f : dt);
}

}  // namespace engine
