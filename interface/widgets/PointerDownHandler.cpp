// The pointer-down relay.
#include "interface/widgets/PointerDownHandler.h"

#include "engine/reflect/TypeRegistry.h"

// Passes a pointer press on to the wired event, dropping the event data, so listeners learn only
// that it happened.
void PointerDownHandler::OnPointerDown(engine::PointerEventData&) { OnPointerDownEvent.Invoke(); }

ENGINE_REGISTER_TYPE(PointerDownHandler) {
  type.Base<engine::Behaviour>();
  type.Field("OnPointerDown", &PointerDownHandler::OnPointerDownEvent);
}
