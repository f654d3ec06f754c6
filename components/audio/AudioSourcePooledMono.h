// One pooled audio source of a pitch player: plays one sound and hands itself back to its
// player when the sound's time is up.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioSingleEffectPitchBridge;

/// Sits on each pooled source object a pitch player makes from its template.
class AudioSourcePooledMono : public engine::Behaviour {
 public:
  /// The source that plays (the own object's source when first placed).
  engine::Ref<engine::AudioSource> Source;

  /// Fills `Source` from the own object.
  void Reset();
  /// Remembers `effectPitch`, sets the source's pitch, clip and volume (effective volume ×
  /// `volumeScale`), starts it and schedules `Done` for when the sound ends: clip length ÷ |pitch|
  /// seconds of real time (0 for a negative or missing length), pauses included. Pitch 0 stops the
  /// source and hands it back at once with a warning. Without a source it reports the fault and hands
  /// itself back at once.
  void Play(AudioSingleEffectPitchBridge* effectPitch, float pitch, engine::AudioClip* clip,
            float volumeScale);
  /// Hands itself back to the player that played it last (nothing when that player is gone).
  void Done();

 private:
  engine::Routine DoneCRT(float seconds);
  engine::Ref<AudioSingleEffectPitchBridge> _effectPitch;
};
