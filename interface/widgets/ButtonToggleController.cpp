// The two-state toggle button.
#include "interface/widgets/ButtonToggleController.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

// Keeps one boolean state and mirrors it in two objects and three events. Button clicks, the
// helper setters and the initial write in Awake all pass through set_IsActive, so its guard and
// its order of effects hold for each of them.
void ButtonToggleController::Reset() {
  _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void ButtonToggleController::set_IsActive(bool value) {
  if (value == _isActive) return;
  // Stored before the events are raised, so a listener that reads IsActive sees the new state.
  _isActive = value;
  if (_activeObject) _activeObject->SetActive(_isActive);
  if (_inactiveObject) _inactiveObject->SetActive(!_isActive);
  if (_isActive)
    OnSetActive.Invoke();
  else
    OnSetInactive.Invoke();
  // Passes the field and not the argument: if a listener above changed the state again, this
  // reports the latest one.
  OnSetActiveValue.Invoke(_isActive);
}

void ButtonToggleController::Awake() {
  set_IsActive(_initialIsActive);
  if (!_button) return;
  engine::Ref<ButtonToggleController> self(this);
  // The reference is tested on each click, so a click that arrives after the controller is gone
  // does nothing.
  _clickListener = _button->onClick.AddListener([self] {
    if (self) self->ToggleActive();
  });
}

void ButtonToggleController::OnDestroy() {
  if (_button && _clickListener) _button->onClick.RemoveListener(_clickListener);
  _clickListener = 0;
}

ENGINE_REGISTER_TYPE(ButtonToggleController) {
  using C = ButtonToggleController;
  type.Base<engine::Behaviour>();
  type.Field("_button", &C::_button);
  type.Field("_activeObject", &C::_activeObject);
  type.Field("_inactiveObject", &C::_inactiveObject);
  type.Field("_initialIsActive", &C::_initialIsActive);
  type.Field("_isActive", &C::_isActive);
  type.Field("OnSetActive", &C::OnSetActive);
  type.Field("OnSetInactive", &C::OnSetInactive);
  type.Field("OnSetActiveValue", &C::OnSetActiveValue);
  type.Property("IsActive", &C::IsActive, &C::set_IsActive);
  type.Method("ToggleActive", &C::ToggleActive);
  type.Method("SetActiveValue", &C::SetActiveValue);
  type.Method("SetActive", &C::SetActive);
  type.Method("SetInactive", &C::SetInactive);
  type.Reset(&C::Reset);
}
