// The body's collision and trigger code events.
#include "components/relays/RigidbodyCollisionTriggerController.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

// Passes collision starts and trigger entries on to code listeners once the other object's layer
// has passed one shared filter, set by UseLayerMask and Mask.
void RigidbodyCollisionTriggerController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  // A collision can come without a collider, so the filter is then handed null instead of a game
  // object; the trigger path drops a null collider before it asks the filter.
  if (!RelayPassesLayerFilter(UseLayerMask, Mask, other ? other->gameObject() : nullptr)) return;
  OnCollisionEnterEvent.Invoke(collision);
}

void RigidbodyCollisionTriggerController::OnTriggerEnter(engine::Collider* other) {
  if (!other || !RelayPassesLayerFilter(UseLayerMask, Mask, other->gameObject())) return;
  OnTriggerEnterEvent.Invoke(other);
}

ENGINE_REGISTER_TYPE(RigidbodyCollisionTriggerController) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMask", &RigidbodyCollisionTriggerController::UseLayerMask);
  type.Field("Mask", &RigidbodyCollisionTriggerController::Mask);
}
