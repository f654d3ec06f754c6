// The pressed offset of a button's picture.
#include "interface/widgets/ButtonPressOffsetEffect.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Shifts a rectangle while a pointer is held and puts it back on release. Reset fills the
// references from the button, Awake records the rest position, and both pointer handlers write
// positions derived from that record, so Awake has to run before them.
void ButtonPressOffsetEffect::Reset() {
  _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  if (_button && _button->targetGraphic())
    _targetOffsetTransform = engine::Ref<engine::RectTransform>(
        _button->targetGraphic()->gameObject()->GetComponent<engine::RectTransform>());
}

void ButtonPressOffsetEffect::Awake() {
  if (_targetOffsetTransform) _initialLocalPosition = _targetOffsetTransform->localPosition();
}

void ButtonPressOffsetEffect::OnPointerDown(engine::PointerEventData&) {
  // Starts from the remembered position, not the current one, so repeated presses do not add up: a
  // rest position of (5, 20, 0) with the default offset gives (5, 10, 0) each time.
  if (_targetOffsetTransform) _targetOffsetTransform->set_localPosition(_initialLocalPosition + _offset);
}

void ButtonPressOffsetEffect::OnPointerUp(engine::PointerEventData&) {
  if (_targetOffsetTransform) _targetOffsetTransform->set_localPosition(_initialLocalPosition);
}

ENGINE_REGISTER_TYPE(ButtonPressOffsetEffect) {
  using C = ButtonPressOffsetEffect;
  type.Base<engine::Behaviour>();
  type.Field("_button", &C::_button);
  type.Field("_targetOffsetTransform", &C::_targetOffsetTransform);
  type.Field("_offset", &C::_offset);
  type.Field("_initialLocalPosition", &C::_initialLocalPosition);
  type.Reset(&C::Reset);
}
