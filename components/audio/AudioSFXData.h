// A sound-effect record designers fill in: a clip and an optional volume override, played
// through the scene's sound manager.
#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class AudioClip;
}

/// One sound effect (game start, level won, a purchase ...). A plain record, not a component.
class AudioSFXData : public engine::Record {
 public:
  /// The clip; a record without one plays nothing.
  engine::Ref<engine::AudioClip> Clip;
  /// Replaces the factor 1 in the volume when greater than −1 (0 plays silently, 0.5 at half).
  float OverrideVolume = -1.0f;

  /// Plays the record through `AudioManager::Instance()`; nothing when the scene has no manager.
  void Play() const;
};
