// The enable relay.
#include "components/relays/EnableTrigger.h"

#include "engine/reflect/TypeRegistry.h"

// Raises the event on enable; by default the first enable stays silent because _wasDisabled is
// still false, and nothing here clears it once set.
void EnableTrigger::OnEnable() {
  if (TriggerOnFirstEnable || _wasDisabled) OnEnableEvent.Invoke();
}

ENGINE_REGISTER_TYPE(EnableTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("TriggerOnFirstEnable", &EnableTrigger::TriggerOnFirstEnable);
  type.Field("_wasDisabled", &EnableTrigger::_wasDisabled);
  type.Field("OnEnableEvent", &EnableTrigger::OnEnableEvent);
}
