// The random-interval event loop.
#include "components/tweens/RepeatedRandomTimedEffect.h"

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"

// Raises the event from an endless routine: an optional first delay, then a raise and a freshly
// drawn pause, over and over. The loop has no exit condition of its own, so Stop ends it through
// the key it shares with Execute.
void RepeatedRandomTimedEffect::OnEnable() {
  if (_startOnEnable) Execute();
}

void RepeatedRandomTimedEffect::Execute() { StartRoutine("CRT", LoopCRT()); }

void RepeatedRandomTimedEffect::Stop() { StopRoutine("CRT"); }

engine::Routine RepeatedRandomTimedEffect::LoopCRT() {
  const float first = VectorUtilityZyr::Random(_initialDelayRange);
  // A drawn delay of 0 or less skips this wait altogether instead of costing a frame.
  if (first > 0.0f) co_await engine::WaitForSeconds(first);
  while (true) {
    // Raising before the pause means the first raise depends on the initial delay alone.
    Event.Invoke();
    // Every wait lasts at least one frame, so a zero range cannot raise twice in a frame.
    co_await engine::WaitForSeconds(VectorUtilityZyr::Random(_loopDelayRange));
  }
}

ENGINE_REGISTER_TYPE(RepeatedRandomTimedEffect) {
  using C = RepeatedRandomTimedEffect;
  type.Base<engine::Behaviour>();
  type.Field("_initialDelayRange", &C::_initialDelayRange);
  type.Field("_loopDelayRange", &C::_loopDelayRange);
  type.Field("_startOnEnable", &C::_startOnEnable);
  type.Field("Event", &C::Event);
  type.Method("Execute", &C::Execute);
  type.Method("Stop", &C::Stop);
}
