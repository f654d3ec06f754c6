// A keyboard shortcut: a key going down while every key of a list is held raises a wired event.
#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Raised only in the frame the key goes down, so holding the combination raises it once.
class KeyboardOstrelEventTrigger : public engine::Behaviour {
 public:
  /// The key whose going down triggers.
  engine::KeyCode _keyCodePressed = engine::KeyCode::Space;
  /// Keys that must be held at that moment (a modifier, say); empty: the key alone.
  std::vector<engine::KeyCode> _keyCodeDownList;
  /// Raised when the combination is pressed.
  engine::WiredEvent<> OnTriggered;

  /// Checks the combination.
  void Update() override;
};
