// The per-runtime mixer: every playing voice, advanced with unscaled time in the frame's audio
// step and handed to the backend; the listener's volume and pause; the mixer's volume law.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

/// The volume the mixer uses for a set volume: clamped to [0, 1], NaN taken as 0.
float MixerVolume(float volume);
/// A volume read from a saved value (preferences, files): clamped to [0, 1]. NaN is refused:
/// a warning is logged and `fallback` returned.
float VolumeFromSaved(float saved, float fallback = 1.0f);

/// Owns the voices of one runtime. Playback ignores the time scale.
class AudioSystem : public RuntimeService {
 public:
  /// Registers the audio step with the current runtime; starts with the recording backend.
  AudioSystem();
  /// Drops the voices and the backend.
  ~AudioSystem() override;

  /// The current runtime's mixer.
  static AudioSystem& Current();

  /// Replaces the backend (the viewer installs its SDL2 output); null goes back to recording.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The backend in use.
  AudioBackend& backend() { return *backend_; }
  /// The recording backend when it is the one in use, else null.
  RecordingAudioBackend* recording() { return recording_; }

  /// Listener volume, applied to every voice, [0, 1] in the mix (stored as set).
  float listenerVolume = 1.0f;
  /// While set no voice advances (they keep their places).
  bool listenerPaused = false;

  /// Starts a voice of `source`; returns its id. A voice started inside a frame first advances in the next
  /// one.
  std::uint64_t Start(AudioSource* source, AudioClip* clip, double position, float volumeScale, bool oneShot);
  /// Ends one voice.
  void End(std::uint64_t id, AudioEndReason reason);
  /// Ends every voice of `source` (`oneShotsToo` false keeps the one-shots).
  void EndAll(const AudioSource* source, bool oneShotsToo, AudioEndReason reason);
  /// True while the voice exists and is not paused.
  bool IsPlaying(std::uint64_t id) const;
  /// Holds or resumes one voice; a held voice does not advance and is not mixed.
  void SetPaused(std::uint64_t id, bool paused);
  /// Seconds into the clip of a voice (0 when it is gone).
  double PositionOf(std::uint64_t id) const;
  /// Moves a voice within its clip.
  void SetPosition(std::uint64_t id, double seconds);
  /// Every voice playing now, with its current gain, in start order.
  std::vector<AudioVoiceView> ActiveVoices() const;

  /// The audio step: advances every voice and feeds the backend.
  void Advance();

 private:
  struct Voice {
    std::uint64_t id;
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    double position;
    float volumeScale;
    bool oneShot;
    int skipFrame;  // the frame in which it started: it does not advance then
    bool paused;
  };
  AudioVoiceView ViewOf(const Voice& v) const;
  Voice* Find(std::uint64_t id);
  const Voice* Find(std::uint64_t id) const;
  void Finish(std::size_t index, AudioEndReason reason);

  std::vector<Voice> voices_;
  std::unique_ptr<AudioBackend> backend_;
  RecordingAudioBackend* recording_ = nullptr;
  Runtime* runtime_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
