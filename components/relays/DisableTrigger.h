// Raises an event when its object is disabled (or at the first disable only, when so set).
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Disable relay; silent while the application quits.
class DisableTrigger : public engine::Behaviour {
 public:
  /// React to the first disable only.
  bool TriggerOnFirstDisable = false;
  /// Set by every disable.
  bool _wasDisabled = false;
  /// True once the application quits.
  bool _isQuitting = false;
  /// Raised at a disable that counts.
  engine::WiredEvent<> OnDisableEvent;

  /// Raises `OnDisableEvent` unless only the first disable counts and one happened; then remembers it.
  void OnDisable() override;
  /// Marks the quit.
  void OnApplicationQuit() override { _isQuitting = true; }
};
