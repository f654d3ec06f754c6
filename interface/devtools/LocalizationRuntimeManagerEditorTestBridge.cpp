// The language key bindings.
#include "interface/devtools/LocalizationRuntimeManagerEditorTestBridge.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

// Lets the language bindings act when the combo is switched off or its key is down at the moment
// of the call, and registers the keys by name; the key is polled only when the combo is in use.
bool LocalizationRuntimeManagerEditorTestBridge::IsComboKeyValid() const {
  return !UseComboKeyForActivation || engine::Input::GetKey(ComboKeyForActivation);
}

ENGINE_REGISTER_TYPE(LocalizationRuntimeManagerEditorTestBridge) {
  using C = LocalizationRuntimeManagerEditorTestBridge;
  type.Base<engine::Behaviour>();
  type.Field("UseComboKeyForActivation", &C::UseComboKeyForActivation);
  type.Field("ComboKeyForActivation", &C::ComboKeyForActivation);
  type.Field("PreviousLanguage", &C::PreviousLanguage);
  type.Field("NextLanguage", &C::NextLanguage);
  type.Property("IsComboKeyValid", &C::IsComboKeyValid);
}
