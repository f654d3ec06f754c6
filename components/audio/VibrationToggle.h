// Binds an interface toggle to the player's vibration switch.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Toggle;
}

/// The settings toggle of vibration.
class VibrationToggle : public engine::Behaviour {
 public:
  /// The toggle (the own object's toggle when first placed).
  engine::Ref<engine::Toggle> Toggle;

  /// Fills `Toggle` from the own object.
  void Reset();
  /// Shows the manager's switch on the toggle, then subscribes to the toggle's changes (so the
  /// initial set writes nothing).
  void Start() override;
  /// Leaves the toggle's event (the toggle may outlive this component).
  void OnDestroy() override;
  /// The toggle changed: sets the manager's switch to `isOn` and saves it.
  void OnToggleValueChanged(bool isOn);

 private:
  engine::Ref<engine::Toggle> _subscribedToggle;
  engine::ListenerId _toggleListener = 0;
};
