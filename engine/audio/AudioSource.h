// A component that plays clips: its main clip (Play, Stop, Pause, loop, time) and one-shots
// that overlap it and follow the source's later volume, pitch and mute changes.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class AudioClip;

/// Plays sound on its object. Playback runs on unscaled time, advanced in the frame's audio step.
class AudioSource : public Behaviour {
 public:
  /// A source without a clip, volume and pitch 1, playing on awake.
  AudioSource() = default;

  /// The clip `Play` plays.
  AudioClip* clip() const { return clip_.get(); }
  void set_clip(AudioClip* value) { clip_ = Ref<AudioClip>(value); }
  /// Volume as set (any value); the mixer clamps it to [0, 1] and takes NaN as 0.
  float volume() const { return volume_; }
  void set_volume(float value) { volume_ = value; }
  /// Playback speed factor: 2 plays twice as fast and ends in half the time; negative plays backwards.
  float pitch() const { return pitch_; }
  void set_pitch(float value) { pitch_ = value; }
  /// The main clip starts over at its end instead of stopping (one-shots never loop).
  bool loop() const { return loop_; }
  void set_loop(bool value) { loop_ = value; }
  /// Silences the source; its voices keep advancing.
  bool mute() const { return mute_; }
  void set_mute(bool value) { mute_ = value; }
  /// Plays the clip each time the source becomes enabled and active.
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }

  /// Seconds into the main clip; while stopped, where the next `Play` starts.
  float time() const;
  /// Moves the main clip's playback (clamped to the clip's length).
  void set_time(float seconds);
  /// True from `Play` until the clip's length ÷ |pitch| of unscaled time has passed (for ever
  /// when looping), until `Stop`, or while paused no.
  bool isPlaying() const;

  /// Plays the clip from the start (or from `time` set while stopped); a playing clip starts over.
  /// Refused with a warning on a disabled or inactive source; nothing without a clip.
  void Play();
  /// Stops the main clip and every one-shot.
  void Stop();
  /// Holds the main clip where it is; `UnPause` goes on from there.
  void Pause();
  /// Resumes a paused main clip.
  void UnPause();
  /// Plays `clip` once over whatever plays, at `volumeScale` × the source's volume (both clamped
  /// to [0, 1] in the mix). A null clip is refused with a warning.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  /// `PlayOneShot(clip, 1)`, the form editor-wired events call by name.
  void PlayOneShotAtFullVolume(AudioClip* clip);

  /// Plays the clip when `playOnAwake` is set.
  void OnEnable() override;
  /// Stops every voice of the source.
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  std::uint64_t voice_ = 0;
  double startAt_ = 0.0;
  bool paused_ = false;
};

}  // namespace engine
