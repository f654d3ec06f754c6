// A push button: raises its click event when clicked while interactable.
#pragma once

#include "engine/reflect/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that raises `onClick` when pressed and released over it without a drag taking the press.
class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised inside the event system's pass for each click while the button is active and interactable.
  WiredEvent<> onClick;

  /// Clicks the button as the pointer would (nothing when inactive or not interactable).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
