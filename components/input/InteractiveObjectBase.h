// The two flags every object the player can touch carries: whether it may be interacted with,
// and whether an interaction is in progress.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"

/// The base of interactive kinds: they react to the interaction state through `CustomIsInteractingChanged`.
class InteractiveObjectBase : public engine::Behaviour {
 public:
  /// Raised on every set of `CanBeInteracted`, also when the value does not change.
  SafeEvent<bool> OnCanBeInteractedChanged;

  /// Interaction allowed (default true).
  bool CanBeInteracted() const { return _canBeInteracted; }
  /// Stores the value and raises `OnCanBeInteractedChanged(value)`.
  void SetCanBeInteracted(bool value);
  /// True while an interaction is in progress.
  bool IsInteracting() const { return _isInteracting; }
  /// Stores the value and calls the hook, unless it is true on an object that may not be interacted with.
  void SetIsInteracting(bool value);

  /// Stored flag of `CanBeInteracted`.
  bool _canBeInteracted = true;
  /// Stored flag of `IsInteracting`.
  bool _isInteracting = false;

 protected:
  /// Called after every accepted change of `IsInteracting`; empty here.
  virtual void CustomIsInteractingChanged(bool value) {}
};
