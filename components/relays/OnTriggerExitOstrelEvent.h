// Turns colliders that leave this trigger into a wired and a code event, optionally by layer.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"

/// Trigger-exit events.
class OnTriggerExitOstrelEvent : public engine::Behaviour {
 public:
  /// Only colliders on `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;
  /// Raised when a passing collider leaves the trigger.
  engine::WiredEvent<> OnTriggerExitEvent;
  /// Code event with the other collider, right after `OnTriggerExitEvent`.
  SafeEvent<engine::Collider*> OnTriggerExitColliderEvent;

  /// Filters the collider and raises both events.
  void OnTriggerExit(engine::Collider* other) override;
};
