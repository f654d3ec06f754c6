// A scene control that raises the string event of the scene's `GenericEventController`.
#pragma once

#include <string>

#include "engine/object/Component.h"

/// Designers bind `Invoke()` to buttons, animation events or other wired events.
class GenericEventInvoker : public engine::Behaviour {
 public:
  /// The text raised.
  std::string ID;

  using engine::Behaviour::Invoke;
  /// Raises `GenericEventController::StringEvent` with `ID`; without a controller in the loaded
  /// scenes it logs an error and does nothing.
  void Invoke();
};
