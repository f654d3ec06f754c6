// The string-event controller and its registration.
#include "core/events/GenericEventController.h"

#include "core/base/SceneSingleton.h"
#include "engine/reflect/TypeRegistry.h"

// Looks the controller up through SceneSingleton on every call, keeping no pointer here, and
// passes string IDs unchanged to StringEvent.
engine::Ref<GenericEventController> GenericEventController::Instance() {
  return SceneSingleton<GenericEventController>::Find();
}

void GenericEventController::Invoke(const std::string& id) { StringEvent.Invoke(id); }

ENGINE_REGISTER_TYPE(GenericEventController) {
  type.Base<engine::Behaviour>();
  type.Field("StringEvent", &GenericEventController::StringEvent);
  // The cast names one exact signature, so the string version is chosen even if Invoke is
  // overloaded.
  type.Method("Invoke", static_cast<void (GenericEventController::*)(const std::string&)>(
                            &GenericEventController::Invoke));
}
