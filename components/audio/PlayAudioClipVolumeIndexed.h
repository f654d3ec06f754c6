// Plays one of a list of clips, each with its own volume factor, on a chosen source.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// A designer command playing `DataList[index]` once on `Source`.
class PlayAudioClipVolumeIndexed : public engine::Behaviour {
 public:
  /// One entry: a clip and its factor on the effective volume.
  struct Data : engine::Record {
    /// The clip; an entry without one plays nothing.
    engine::Ref<engine::AudioClip> Clip;
    /// Factor on the effective volume.
    float VolumeScale = 1.0f;
  };

  /// The source that plays (it keeps the volume set for the last play).
  engine::Ref<engine::AudioSource> Source;
  /// The entry `Execute()` plays.
  int Index = 0;
  /// The entries.
  std::vector<Data> DataList;

  /// `Execute(Index)`.
  void Execute();
  /// Sets `Source`'s volume to effective volume × the entry's factor and plays its clip once. An
  /// index outside the list or a missing source is reported and plays nothing.
  void Execute(int index);
};
