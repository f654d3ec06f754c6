// The delayed event.
#include "components/relays/InvokeTimedTrigger.h"

#include "engine/reflect/TypeRegistry.h"

// Raises a wired event after a delay by scheduling TriggerEventInvoke by name through the engine.
// Enabling and outside calls meet in TriggerDelayedInvokeCustomDelay, and a repeated call adds a
// further raise instead of replacing the pending one.
void InvokeTimedTrigger::OnEnable() {
  if (InvokeOnEnable) TriggerDelayedInvoke();
}

void InvokeTimedTrigger::OnDisable() {
  // With InvokeOnEnable off, raises scheduled by hand are not cancelled here.
  if (InvokeOnEnable) CancelDelayedInvoke();
}

void InvokeTimedTrigger::TriggerDelayedInvoke() { TriggerDelayedInvokeCustomDelay(Delay); }

void InvokeTimedTrigger::TriggerDelayedInvokeCustomDelay(float delay) { Invoke("TriggerEventInvoke", delay); }

// The name must equal the one given to Invoke, or pending raises would stay scheduled.
void InvokeTimedTrigger::CancelDelayedInvoke() { CancelInvoke("TriggerEventInvoke"); }

void InvokeTimedTrigger::TriggerEventInvoke() { Event.Invoke(); }

ENGINE_REGISTER_TYPE(InvokeTimedTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("Delay", &InvokeTimedTrigger::Delay);
  type.Field("InvokeOnEnable", &InvokeTimedTrigger::InvokeOnEnable);
  type.Field("Event", &InvokeTimedTrigger::Event);
  type.Method("TriggerDelayedInvoke", &InvokeTimedTrigger::TriggerDelayedInvoke);
  type.Method("TriggerDelayedInvokeCustomDelay", &InvokeTimedTrigger::TriggerDelayedInvokeCustomDelay);
  type.Method("CancelDelayedInvoke", &InvokeTimedTrigger::CancelDelayedInvoke);
  type.Method("TriggerEventInvoke", &InvokeTimedTrigger::TriggerEventInvoke);
}
