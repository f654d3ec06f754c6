// Playing pitch players from a list of IDs.
#include "components/audio/PlayAudioPitchedIndexed.h"

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Picks IDs from a list and asks the matching pitch players to play. The bulk, random and in-turn
// commands only choose indices; each goes through the indexed play, which holds the range check
// and the error report. The in-turn command also keeps its position in a registered field.
void PlayAudioPitchedIndexed::Play(int index) {
  const int count = static_cast<int>(PitchBridgeIDList.size());
  if (index < 0 || index >= count) {
    engine::Log::Error("Invalid index " + std::to_string(index) + " with list count " + std::to_string(count),
                       this);
    return;
  }
  AudioSingleEffectPitchBridge::Play(PitchBridgeIDList[static_cast<std::size_t>(index)]);
}

void PlayAudioPitchedIndexed::PlayAll() {
  for (int i = 0; i < static_cast<int>(PitchBridgeIDList.size()); ++i) Play(i);
}

void PlayAudioPitchedIndexed::PlayRandom() {
  if (PitchBridgeIDList.empty()) return;
  // The size serves as an exclusive upper bound: three IDs give 0, 1 or 2.
  Play(engine::Random::Range(0, static_cast<int>(PitchBridgeIDList.size())));
}

void PlayAudioPitchedIndexed::PlayOrdered() {
  const int count = static_cast<int>(PitchBridgeIDList.size());
  // Leaving here also keeps the modulo below from dividing by zero.
  if (count == 0) return;
  // A stored index outside the list (from data) wraps like any other.
  const long long next = (static_cast<long long>(_currentIndex) + 1) % count;
  // The remainder in C++ keeps the sign of the dividend, so a negative result is lifted by the
  // count. A stored -5 with three IDs gives -4 % 3 = -1, which becomes 2. The sum is taken in long
  // long, so the highest int does not overflow.
  _currentIndex = static_cast<int>(next < 0 ? next + count : next);
  Play(_currentIndex);
}

ENGINE_REGISTER_TYPE(PlayAudioPitchedIndexed) {
  type.Base<engine::Behaviour>();
  type.Field("PitchBridgeIDList", &PlayAudioPitchedIndexed::PitchBridgeIDList);
  type.Field("_currentIndex", &PlayAudioPitchedIndexed::_currentIndex);
  type.Method("Play", &PlayAudioPitchedIndexed::Play);
  type.Method("PlayAll", &PlayAudioPitchedIndexed::PlayAll);
  type.Method("PlayRandom", &PlayAudioPitchedIndexed::PlayRandom);
  type.Method("PlayOrdered", &PlayAudioPitchedIndexed::PlayOrdered);
}
