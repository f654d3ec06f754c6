// The random-interval play loop.
#include "components/audio/PlayAudioPitchedLoopInvoker.h"

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

void PlayAudioPitchedLoopInvoker::OnEnable() {
  if (StartOnEnable) StartRoutine("CRT", Loop());
}

void PlayAudioPitchedLoopInvoker::OnDisable() { StopRoutine("CRT"); }

engine::Routine PlayAudioPitchedLoopInvoker::Loop() {
  for (;;) {
    // A wait of 0 or less still lasts until the next frame, so the loop never spins in one frame.
    co_await engine::WaitForSeconds(engine::Random::Range(TimeDelayRange.x, TimeDelayRange.y));
    AudioSingleEffectPitchBridge::Play(PitchBridgeID);
  }
}

ENGINE_REGISTER_TYPE(PlayAudioPitchedLoopInvoker) {
  type.Base<engine::Behaviour>();
  type.Field("StartOnEnable", &PlayAudioPitchedLoopInvoker::StartOnEnable);
  type.Field("PitchBridgeID", &PlayAudioPitchedLoopInvoker::PitchBridgeID);
  type.Field("TimeDelayRange", &PlayAudioPitchedLoopInvoker::TimeDelayRange);
}
