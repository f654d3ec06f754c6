// Plays pitch players from a list of IDs: one by index, all, a random one, or the next in turn.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"

/// Designer commands over a list of pitch-player IDs.
class PlayAudioPitchedIndexed : public engine::Behaviour {
 public:
  /// The pitch players' IDs.
  std::vector<std::string> PitchBridgeIDList;
  /// The index `PlayOrdered` played last.
  int _currentIndex = 0;

  /// Plays `PitchBridgeIDList[index]`; an invalid index logs "Invalid index <i> with list count <n>".
  void Play(int index);
  /// `Play(i)` for every index in list order.
  void PlayAll();
  /// `Play` of a uniformly random index (nothing for an empty list).
  void PlayRandom();
  /// Advances `_currentIndex` (wrapping) and then plays it, so the first call plays index 1
  /// when the list holds two or more IDs (nothing for an empty list).
  void PlayOrdered();
};
