// The trigger enter and exit code events.
#include "components/relays/TriggerEnterExitController.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards trigger callbacks one to one to the code events and drops null colliders, so listeners
// get a pointer that is not null.
void TriggerEnterExitController::OnTriggerEnter(engine::Collider* other) {
  if (other) OnTriggerEnterEvent.Invoke(other);
}

void TriggerEnterExitController::OnTriggerExit(engine::Collider* other) {
  if (other) OnTriggerExitEvent.Invoke(other);
}

ENGINE_REGISTER_TYPE(TriggerEnterExitController) { type.Base<engine::Behaviour>(); }
