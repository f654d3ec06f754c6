// Asks a pitch player by ID to play, every time or only on every n-th request or by chance.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// A designer command in front of `AudioSingleEffectPitchBridge::Play(id)` with a play gate.
/// `UsePlayCount` wins over `UsePlayPercentage`.
class PlayAudioPitched : public engine::Behaviour {
 public:
  /// Play `PitchBridgeID` (through the gate) when enabled.
  bool PlayOnEnable = false;
  /// The pitch player's ID.
  std::string PitchBridgeID = "PitchID";
  /// Play only on every `EachPlayCount`-th request.
  bool UsePlayCount = false;
  /// Requests per play; 0 never plays, a negative count acts as its absolute value.
  int EachPlayCount = 1;
  /// Play only when a uniform draw in [0, 1] is at most `PlayPercentage`.
  bool UsePlayPercentage = false;
  /// Chance of a play, [0, 1].
  float PlayPercentage = 0.5f;

  /// Plays `PitchBridgeID` through the gate when `PlayOnEnable`.
  void OnEnable() override;
  /// `Play(PitchBridgeID)`.
  void Play();
  /// The gate, then `AudioSingleEffectPitchBridge::Play(id)`.
  void Play(const std::string& id);

 private:
  ENGINE_REGISTRY_ACCESS;
  /// Requests counted since the last play.
  int _currentPlayCount = 0;
};
