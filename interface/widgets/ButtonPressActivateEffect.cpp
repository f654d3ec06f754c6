// The pressed and released objects of a button.
#include "interface/widgets/ButtonPressActivateEffect.h"

#include "engine/reflect/TypeRegistry.h"

// Both pointer handlers go through Show, which gives the two objects opposite active states. Awake
// calls it with false, so the released look is in place before the first press. An empty reference
// is skipped.
void ButtonPressActivateEffect::Show(bool pressed) {
  if (_pressedObject) _pressedObject->SetActive(pressed);
  if (_releasedObject) _releasedObject->SetActive(!pressed);
}

void ButtonPressActivateEffect::Awake() { Show(false); }
void ButtonPressActivateEffect::OnPointerDown(engine::PointerEventData&) { Show(true); }
void ButtonPressActivateEffect::OnPointerUp(engine::PointerEventData&) { Show(false); }

ENGINE_REGISTER_TYPE(ButtonPressActivateEffect) {
  using C = ButtonPressActivateEffect;
  type.Base<engine::Behaviour>();
  type.Field("_pressedObject", &C::_pressedObject);
  type.Field("_releasedObject", &C::_releasedObject);
}
