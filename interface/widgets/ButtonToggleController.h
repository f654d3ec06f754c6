// A two-state toggle button: each click flips it; the state shows one of two objects and is
// announced through wired events.
#pragma once

#include "core/events/OstrelEvents.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Button;
}

/// Writing a different state stores it, switches the objects, then raises `OnSetActive` or
/// `OnSetInactive`, then `OnSetActiveValue`; writing the same state does nothing.
class ButtonToggleController : public engine::Behaviour {
 public:
  /// Its clicks flip the state (its own object's by default).
  engine::Ref<engine::Button> _button;
  /// Active exactly while the state is active (optional).
  engine::Ref<engine::GameObject> _activeObject;
  /// Active exactly while the state is inactive (optional).
  engine::Ref<engine::GameObject> _inactiveObject;
  /// The state written when this wakes.
  bool _initialIsActive = true;
  /// The state.
  bool _isActive = true;
  /// Raised when the state becomes active.
  engine::WiredEvent<> OnSetActive;
  /// Raised when the state becomes inactive.
  engine::WiredEvent<> OnSetInactive;
  /// Raised with the new state after either of the two.
  OstrelEventBool OnSetActiveValue;

  /// The state.
  bool IsActive() const { return _isActive; }
  /// Writes the state (see the class comment).
  void set_IsActive(bool value);
  /// Flips the state.
  void ToggleActive() { set_IsActive(!_isActive); }
  /// Writes `value`.
  void SetActiveValue(bool value) { set_IsActive(value); }
  /// Writes true.
  void SetActive() { set_IsActive(true); }
  /// Writes false.
  void SetInactive() { set_IsActive(false); }

  /// Writes `_initialIsActive` (with the defaults nothing changes and nothing is raised) and
  /// follows the button's clicks.
  void Awake() override;
  /// Stops following the button.
  void OnDestroy() override;
  /// Takes the button on the own object.
  void Reset();

 private:
  engine::ListenerId _clickListener = 0;
};
