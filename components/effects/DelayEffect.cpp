// The delay step.
#include "components/effects/DelayEffect.h"

#include "engine/reflect/TypeRegistry.h"

// Completes the step from a routine that takes the delay by value, so changing _delay leaves a
// running wait alone.
void DelayEffect::CustomExecute() { StartRoutine("CRT", DelayCRT(_delay)); }

engine::Routine DelayEffect::DelayCRT(float delay) {
  co_await engine::WaitForSeconds(delay);
  ReportExecuted();
}

ENGINE_REGISTER_TYPE(DelayEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_delay", &DelayEffect::_delay);
}
