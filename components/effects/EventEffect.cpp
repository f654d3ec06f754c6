// The event step.
#include "components/effects/EventEffect.h"

#include "engine/reflect/TypeRegistry.h"

// Reports completion only after the event's invocation returns, so directly called reactions
// precede the next step.
void EventEffect::CustomExecute() {
  ExecuteEvent.Invoke();
  ReportExecuted();
}

ENGINE_REGISTER_TYPE(EventEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("ExecuteEvent", &EventEffect::ExecuteEvent);
}
