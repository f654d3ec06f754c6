// The trigger-exit event relay.
#include "components/relays/OnTriggerExitOstrelEvent.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Raises a wired event and then a code event carrying the collider when something passing the
// layer filter leaves the trigger.
void OnTriggerExitOstrelEvent::OnTriggerExit(engine::Collider* other) {
  if (!other) return;
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other->gameObject())) return;
  // Both Refs are taken before the first raise, since its listeners may destroy either object and
  // the second raise needs this component and the collider alive.
  engine::Ref<OnTriggerExitOstrelEvent> self(this);
  engine::Ref<engine::Collider> otherRef(other);
  OnTriggerExitEvent.Invoke();
  if (!self || !otherRef) return;  // a listener destroyed the relay or the other collider
  OnTriggerExitColliderEvent.Invoke(other);
}

ENGINE_REGISTER_TYPE(OnTriggerExitOstrelEvent) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMaskFilter", &OnTriggerExitOstrelEvent::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnTriggerExitOstrelEvent::LayerMaskFilter);
  type.Field("OnTriggerExitEvent", &OnTriggerExitOstrelEvent::OnTriggerExitEvent);
}
