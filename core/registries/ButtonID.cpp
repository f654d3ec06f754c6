// The button ID tag's reset and its registry's reported lookup by ID.
#include "core/registries/ButtonID.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

void ButtonID::Reset() { _button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

engine::Ref<ButtonID> ButtonIDController::GetButtonID(const std::string& buttonID) const {
  return FindReported(buttonID, "ButtonID");
}

ENGINE_REGISTER_TYPE(ButtonID) {
  type.Base<IDTagBase>();
  type.Field("_button", &ButtonID::_button);
  type.Reset(&ButtonID::Reset);
}
ENGINE_REGISTER_TYPE(ButtonIDController) { type.Base<engine::Behaviour>(); }
