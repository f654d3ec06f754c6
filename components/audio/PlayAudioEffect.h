// Plays one clip through the sound manager when a designer event asks.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
}

/// A designer command that plays `Clip` once on the manager's effects source.
class PlayAudioEffect : public engine::Behaviour {
 public:
  /// The clip.
  engine::Ref<engine::AudioClip> Clip;
  /// Factor on the effective volume; 0 or less (−1 by default) means none.
  float VolumeScale = -1.0f;

  /// `AudioManager::PlaySoundEffect(Clip, VolumeScale)`; without a manager in the scene it warns
  /// "No audio manager in scene!".
  void Play();
};
