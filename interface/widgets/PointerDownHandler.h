// Relays every pointer down on its object to an editor-wired event.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/EventHandlers.h"

/// A pointer-down relay for designers.
class PointerDownHandler : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  /// Raised at each pointer down on the object; named "OnPointerDown" in data (the C++ name is taken
  /// by the handler method).
  engine::WiredEvent<> OnPointerDownEvent;

  /// Raises `OnPointerDownEvent`.
  void OnPointerDown(engine::PointerEventData& eventData) override;
};
