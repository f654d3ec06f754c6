// The string-event invoker and its registration.
#include "core/events/GenericEventInvoker.h"

#include "core/events/GenericEventController.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Asks for the controller on each call instead of keeping it, so one that was destroyed or created
// between two calls is noticed.
void GenericEventInvoker::Invoke() {
  engine::Ref<GenericEventController> controller = GenericEventController::Instance();
  if (!controller) {
    engine::Log::Error(
        "GenericEventInvoker: no GenericEventController in the loaded scenes for ID \"" + ID + "\"", this);
    return;
  }
  controller->Invoke(ID);
}

ENGINE_REGISTER_TYPE(GenericEventInvoker) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &GenericEventInvoker::ID);
  // The cast picks the overload without parameters, because the class also takes in the base's
  // `Invoke`.
  type.Method("Invoke", static_cast<void (GenericEventInvoker::*)()>(&GenericEventInvoker::Invoke));
}
