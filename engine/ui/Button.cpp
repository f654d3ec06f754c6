// Buttons.
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"

namespace engine {

// The state is checked here rather than in the pointer handler, so calls from code obey the same
// rule as clicks.
void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// Clicks with other buttons are dropped.
void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Button) {
  type.Base<engine::Selectable>();
  type.Field("onClick", &engine::Button::onClick);
  type.Method("Press", &engine::Button::Press);
}
