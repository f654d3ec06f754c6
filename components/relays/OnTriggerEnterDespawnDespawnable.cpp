// The despawn trigger.
#include "components/relays/OnTriggerEnterDespawnDespawnable.h"

#include "components/relays/IDespawnable.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Looks upward from a collider entering this trigger for an IDespawnable and lets it run the
// despawn call it keeps; this component needs no link to the spawner.
void OnTriggerEnterDespawnDespawnable::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (IDespawnable* target = other->GetComponentInParent<IDespawnable>()) target->ExecuteDespawn();
}

ENGINE_REGISTER_TYPE(OnTriggerEnterDespawnDespawnable) { type.Base<engine::Behaviour>(); }
