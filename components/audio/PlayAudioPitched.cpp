// The play gate in front of a pitch player.
#include "components/audio/PlayAudioPitched.h"

#include <cstdlib>

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Filters play requests before they reach a pitch player, either by counting them or by chance.
// Enabling, the plain call and the call with an ID all pass the same gate, and they share one
// counter whatever ID is asked for.
void PlayAudioPitched::OnEnable() {
  if (PlayOnEnable) Play(PitchBridgeID);
}

void PlayAudioPitched::Play() { Play(PitchBridgeID); }

void PlayAudioPitched::Play(const std::string& id) {
  if (UsePlayCount) {
    // Widening before taking the absolute value keeps the lowest int valid, as its positive
    // counterpart does not fit in an int.
    const long long each = std::llabs(static_cast<long long>(EachPlayCount));
    if (each == 0) return;  // nothing to count towards: it never plays
    _currentPlayCount += 1;
    // With a count of 3, requests one and two stop here; the third gives 3 % 3 = 0, resets the
    // counter and plays.
    if (_currentPlayCount % each != 0) return;
    _currentPlayCount = 0;
  } else if (UsePlayPercentage) {
    // A draw equal to the percentage passes, so 1 lets every draw in [0, 1] through.
    if (engine::Random::value() > PlayPercentage) return;
  }
  AudioSingleEffectPitchBridge::Play(id);
}

ENGINE_REGISTER_TYPE(PlayAudioPitched) {
  type.Base<engine::Behaviour>();
  type.Field("PlayOnEnable", &PlayAudioPitched::PlayOnEnable);
  type.Field("PitchBridgeID", &PlayAudioPitched::PitchBridgeID);
  type.Field("UsePlayCount", &PlayAudioPitched::UsePlayCount);
  type.Field("EachPlayCount", &PlayAudioPitched::EachPlayCount);
  type.Field("_currentPlayCount", &PlayAudioPitched::_currentPlayCount);
  type.Field("UsePlayPercentage", &PlayAudioPitched::UsePlayPercentage);
  type.Field("PlayPercentage", &PlayAudioPitched::PlayPercentage);
  type.Method("Play", static_cast<void (PlayAudioPitched::*)()>(&PlayAudioPitched::Play));
  type.Method("PlayWithID",
              static_cast<void (PlayAudioPitched::*)(const std::string&)>(&PlayAudioPitched::Play));
}
