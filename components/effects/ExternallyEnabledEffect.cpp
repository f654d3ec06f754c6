// The externally continued step.
#include "components/effects/ExternallyEnabledEffect.h"

#include "engine/reflect/TypeRegistry.h"

// Turns an outside call into the step's completion; a call made while the flag is off is dropped
// and not remembered.
void ExternallyEnabledEffect::Continue() {
  if (_canContinue) ReportExecuted();
}

ENGINE_REGISTER_TYPE(ExternallyEnabledEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_canContinue", &ExternallyEnabledEffect::_canContinue);
  type.Method("Continue", &ExternallyEnabledEffect::Continue);
  type.Method("SetCanContinue", &ExternallyEnabledEffect::SetCanContinue);
}
