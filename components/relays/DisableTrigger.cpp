// The disable relay.
#include "components/relays/DisableTrigger.h"

#include "engine/reflect/TypeRegistry.h"

void DisableTrigger::OnDisable() {
  if (_isQuitting) return;
  const bool counts = !TriggerOnFirstDisable || !_wasDisabled;
  _wasDisabled = true;  // set first: a listener may re-enable and disable the object again
  if (counts) OnDisableEvent.Invoke();
}

ENGINE_REGISTER_TYPE(DisableTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("TriggerOnFirstDisable", &DisableTrigger::TriggerOnFirstDisable);
  type.Field("_wasDisabled", &DisableTrigger::_wasDisabled);
  type.Field("OnDisableEvent", &DisableTrigger::OnDisableEvent);
}
