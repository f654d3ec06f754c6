// Where the sound goes: the backend interface the mixer feeds every frame, and the headless
// backend that records what played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

/// One sound playing now, as the mixer hands it to the backend.
struct AudioVoiceView {
  /// Unique per runtime; stays the same for the voice's whole life.
  std::uint64_t id = 0;
  /// The clip's samples (alive while the voice plays).
  const AudioClip* clip = nullptr;
  /// The source playing it.
  const AudioSource* source = nullptr;
  /// Seconds into the clip.
  double position = 0.0;
  /// Mixer gain in [0, 1]: source volume × one-shot scale × listener volume, 0 when muted.
  float gain = 0.0f;
  /// Playback speed factor (negative plays backwards).
  float pitch = 1.0f;
  /// Wraps around at the clip's ends.
  bool loop = false;
  /// Started by `PlayOneShot`.
  bool oneShot = false;
};

/// Why a voice ended.
enum class AudioEndReason {
  /// Played to the end of its clip.
  Finished,
  /// `Stop`, a new `Play`, or its source disabled or destroyed.
  Stopped,
};

/// Receives the mixer's voices. Runs on the main thread inside the frame's audio step.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A voice began (inside `Play` or `PlayOneShot`).
  virtual void VoiceStarted(const AudioVoiceView& voice) {}
  /// A voice ended.
  virtual void VoiceEnded(const AudioVoiceView& voice, AudioEndReason reason) {}
  /// Once per frame, after the voices advanced by `unscaledDelta` seconds: every voice playing now.
  virtual void Mix(const std::vector<AudioVoiceView>& voices, float unscaledDelta) {}
};

/// One sound that played, as the headless backend remembers it.
struct AudioPlayRecord {
  /// The voice's id.
  std::uint64_t id = 0;
  /// Name of the clip.
  std::string clip;
  /// Name of the source's object.
  std::string source;
  /// Started by `PlayOneShot`.
  bool oneShot = false;
  /// Gain when it started, [0, 1].
  float gain = 0.0f;
  /// Pitch when it started.
  float pitch = 1.0f;
  /// Unscaled time when it started, seconds.
  double startTime = 0.0;
  /// Unscaled time when it ended (−1 while still playing).
  double endTime = -1.0;
  /// Why it ended (meaningful once `endTime` ≥ 0).
  AudioEndReason reason = AudioEndReason::Finished;
};

/// The headless backend: plays nothing and records every voice, in start order.
class RecordingAudioBackend : public AudioBackend {
 public:
  /// Adds a record for the voice.
  void VoiceStarted(const AudioVoiceView& voice) override;
  /// Notes when and why the voice ended.
  void VoiceEnded(const AudioVoiceView& voice, AudioEndReason reason) override;
  /// Every voice started so far.
  const std::vector<AudioPlayRecord>& played() const { return played_; }
  /// Forgets the records.
  void Clear() { played_.clear(); }

 private:
  std::vector<AudioPlayRecord> played_;
};

}  // namespace engine
