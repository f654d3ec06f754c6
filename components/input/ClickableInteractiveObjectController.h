// A one-shot button in the world: a press switches interaction off and reports the click.
#pragma once

#include "components/input/DraggableObjectBase.h"
#include "engine/reflect/WiredEvent.h"

/// After one press the object no longer reacts until something sets `CanBeInteracted` again.
/// Driven by `DraggableObjectController`, a press reports start, stop (the interrupted drag) and
/// interacted.
class ClickableInteractiveObjectController : public DraggableObjectBase {
 public:
  /// Raised once per accepted press.
  engine::WiredEvent<> OnInteracted;

  /// `CanBeInteracted` := false, then `OnInteracted`.
  void DragStartCustom(const engine::Ray& ray) override;
};
