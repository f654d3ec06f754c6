// The trigger dispatcher to game code.
#include "components/relays/OnTriggerEnterDispatch.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards trigger entries to one ITriggerEnterDispatchReceiver. Enabling finds the receiver, and
// OnTriggerEnter passes it the colliders that get through the layer filter.
void OnTriggerEnterDispatch::OnEnable() {
  Receiver =
      engine::Ref<ITriggerEnterDispatchReceiver>(GetComponentInParent<ITriggerEnterDispatchReceiver>());
  // Once switched off here, the component searches again only when something enables it.
  if (!Receiver) set_enabled(false);
}

void OnTriggerEnterDispatch::OnTriggerEnter(engine::Collider* other) {
  ITriggerEnterDispatchReceiver* receiver = Receiver.get();
  // Covers a receiver destroyed since the lookup, and keeps the promise that ProcessTriggerEnter
  // gets no null collider.
  if (!receiver || !other) return;
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other->gameObject())) return;
  receiver->ProcessTriggerEnter(other);
}

ENGINE_REGISTER_TYPE(OnTriggerEnterDispatch) {
  type.Base<engine::Behaviour>();
  type.Field("Receiver", &OnTriggerEnterDispatch::Receiver);
  type.Field("UseLayerMaskFilter", &OnTriggerEnterDispatch::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnTriggerEnterDispatch::LayerMaskFilter);
}
