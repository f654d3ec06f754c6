// Raises an event when its object is enabled again (or at every enable, when so set).
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Enable relay.
class EnableTrigger : public engine::Behaviour {
 public:
  /// Also react to the very first enable.
  bool TriggerOnFirstEnable = false;
  /// Set by every disable.
  bool _wasDisabled = false;
  /// Raised at an enable that counts.
  engine::WiredEvent<> OnEnableEvent;

  /// Raises `OnEnableEvent` when `TriggerOnFirstEnable` or after a disable.
  void OnEnable() override;
  /// Remembers the disable.
  void OnDisable() override { _wasDisabled = true; }
};
