// Code events for every collider that enters or leaves this trigger, without filter.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"

/// Trigger enter and exit as code events.
class TriggerEnterExitController : public engine::Behaviour {
 public:
  /// A collider entered the trigger (the other collider).
  SafeEvent<engine::Collider*> OnTriggerEnterEvent;
  /// A collider left the trigger (the other collider).
  SafeEvent<engine::Collider*> OnTriggerExitEvent;

  /// Raises `OnTriggerEnterEvent(other)`.
  void OnTriggerEnter(engine::Collider* other) override;
  /// Raises `OnTriggerExitEvent(other)`.
  void OnTriggerExit(engine::Collider* other) override;
};
