// The keyboard shortcut.
#include "interface/widgets/KeyboardOstrelEventTrigger.h"

#include "engine/data/DeviceEnums.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

void KeyboardOstrelEventTrigger::Update() {
  if (!engine::Input::GetKeyDown(_keyCodePressed)) return;
  for (engine::KeyCode held : _keyCodeDownList)
    if (!engine::Input::GetKey(held)) return;
  OnTriggered.Invoke();
}

// The two key fields join the data once keys are a data enumeration; scenes wire the event.
ENGINE_REGISTER_TYPE(KeyboardOstrelEventTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("_keyCodePressed", &KeyboardOstrelEventTrigger::_keyCodePressed);
  type.Field("_keyCodeDownList", &KeyboardOstrelEventTrigger::_keyCodeDownList);
  type.Field("OnTriggered", &KeyboardOstrelEventTrigger::OnTriggered);
}
