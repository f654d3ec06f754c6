// Raises an event a number of seconds of scaled time after it is enabled or asked to.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Delayed event; several delayed raises may be pending at once.
class InvokeTimedTrigger : public engine::Behaviour {
 public:
  /// Seconds of scaled time before the event.
  float Delay = 1.0f;
  /// Schedule at every enable and cancel at every disable.
  bool InvokeOnEnable = true;
  /// The event.
  engine::WiredEvent<> Event;

  /// With `InvokeOnEnable`: `TriggerDelayedInvoke()`.
  void OnEnable() override;
  /// With `InvokeOnEnable`: `CancelDelayedInvoke()`.
  void OnDisable() override;
  /// Schedules `TriggerEventInvoke()` after `Delay` seconds.
  void TriggerDelayedInvoke();
  /// Schedules `TriggerEventInvoke()` after `delay` seconds.
  void TriggerDelayedInvokeCustomDelay(float delay);
  /// Cancels every scheduled `TriggerEventInvoke()`.
  void CancelDelayedInvoke();
  /// Raises `Event` now.
  void TriggerEventInvoke();
};
