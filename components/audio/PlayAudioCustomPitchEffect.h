// Plays a clip at musical pitches: a step of a major scale, or any number of semitones.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Plays `AudioClip` once on `AudioSource` at 2^(semitones / 12). Not scaled by the global volume.
class PlayAudioCustomPitchEffect : public engine::Behaviour {
 public:
  /// The clip.
  engine::Ref<engine::AudioClip> AudioClip;
  /// The source that plays (its pitch stays at the last play's).
  engine::Ref<engine::AudioSource> AudioSource;
  /// Semitone steps by scale index: a major scale over an octave and a half.
  std::vector<int> ScaleOffsetList = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17};

  /// Plays at the semitone step `ScaleOffsetList[scaleOffset]`; an index outside the list is
  /// reported and plays nothing.
  void PlayScaleOffset(int scaleOffset);
  /// Plays `semitoneOffset` semitones above (below, when negative) the clip's own pitch.
  void PlaySemitoneOffset(int semitoneOffset);

 private:
  void PlayAtSemitones(int semitones);
};
