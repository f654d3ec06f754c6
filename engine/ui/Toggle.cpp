// Toggles.
#include "engine/ui/Toggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::set_graphic(Graphic* value) {
  graphic_ = value;
  UpdateGraphic();
}

// Setting the value already held returns early, so it neither restarts the fade nor raises the
// event. The new state is stored before the event, so a listener that reads isOn() sees the value
// it was passed.
void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  UpdateGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
  // With no graphic assigned, only the stored state changes. Turning on with Fade goes to alpha 1
  // over 0.1; with None the duration is 0.
  if (Graphic* g = graphic_.get())
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, toggleTransition_ == ToggleTransition::None ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

// The registered "isOn" field points straight at the member, so a value written through it
// bypasses Set; enabling brings the graphic back in line with it.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Toggle) {
  type.Base<Selectable>();
  type.Field("isOn", &Toggle::isOn_);
  type.Field("graphic", &Toggle::graphic_);
  type.Field("toggleTransition", &Toggle::toggleTransition_);
  type.Field("onValueChanged", &Toggle::onValueChanged);
  type.Method("set_isOn", &Toggle::set_isOn);
  type.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

namespace {
// The initializer runs the registrations during static initialization; the bool exists only to
// trigger them.
[[maybe_unused]] const bool kToggleEnums = [] {
  engine::EnumRegistry::Add("ToggleTransition", "None", 0);
  engine::EnumRegistry::Add("ToggleTransition", "Fade", 1);
  engine::EnumRegistry::Add("SelectionState", "Normal", 0);
  engine::EnumRegistry::Add("SelectionState", "Highlighted", 1);
  engine::EnumRegistry::Add("SelectionState", "Pressed", 2);
  engine::EnumRegistry::Add("SelectionState", "Selected", 3);
  engine::EnumRegistry::Add("SelectionState", "Disabled", 4);
  return true;
}();
}  // namespace
