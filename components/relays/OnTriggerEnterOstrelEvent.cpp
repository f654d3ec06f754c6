// The trigger-enter event relay.
#include "components/relays/OnTriggerEnterOstrelEvent.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Raises a wired event and then a code event carrying the collider when something passing the
// layer filter enters the trigger.
void OnTriggerEnterOstrelEvent::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other->gameObject())) return;
  engine::Ref<OnTriggerEnterOstrelEvent> self(this);
  // Watches the collider as well as the relay: the second event passes the raw pointer on, which
  // would dangle if a listener of the first had destroyed the collider.
  engine::Ref<engine::Collider> otherRef(other);
  OnTriggerEnterEvent.Invoke();
  if (!self || !otherRef) return;  // a listener destroyed the relay or the other collider
  OnTriggerEnterColliderEvent.Invoke(other);
}

ENGINE_REGISTER_TYPE(OnTriggerEnterOstrelEvent) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMaskFilter", &OnTriggerEnterOstrelEvent::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnTriggerEnterOstrelEvent::LayerMaskFilter);
  type.Field("OnTriggerEnterEvent", &OnTriggerEnterOstrelEvent::OnTriggerEnterEvent);
}
