// Turns colliders that enter this trigger into a wired and a code event, optionally by layer.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"

/// Trigger-enter events.
class OnTriggerEnterOstrelEvent : public engine::Behaviour {
 public:
  /// Only colliders on `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;
  /// Raised when a passing collider enters the trigger.
  engine::WiredEvent<> OnTriggerEnterEvent;
  /// Code event with the other collider, right after `OnTriggerEnterEvent`.
  SafeEvent<engine::Collider*> OnTriggerEnterColliderEvent;

  /// Filters the collider and raises both events.
  void OnTriggerEnter(engine::Collider* other) override;
};
