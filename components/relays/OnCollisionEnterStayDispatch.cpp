// The collision dispatcher to game code.
#include "components/relays/OnCollisionEnterStayDispatch.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards collision starts and lasting contacts to one ICollisionDispatchReceiver. Enabling finds
// the receiver, and both contact callbacks then go through Dispatch, which checks the receiver and
// the layer filter before handing the report over.
void OnCollisionEnterStayDispatch::OnEnable() {
  // Runs at every enable and overwrites whatever Receiver held, so enabling again after a change
  // of parent picks up the new receiver.
  Receiver = engine::Ref<ICollisionDispatchReceiver>(GetComponentInParent<ICollisionDispatchReceiver>());
  if (!Receiver) set_enabled(false);
}

void OnCollisionEnterStayDispatch::OnCollisionEnter(const engine::Collision& collision) {
  if (InvokeEnter) Dispatch(collision);
}

void OnCollisionEnterStayDispatch::OnCollisionStay(const engine::Collision& collision) {
  if (InvokeStay) Dispatch(collision);
}

void OnCollisionEnterStayDispatch::Dispatch(const engine::Collision& collision) {
  ICollisionDispatchReceiver* receiver = Receiver.get();
  // The receiver can be destroyed after the lookup; the contact is then dropped.
  if (!receiver) return;
  engine::Collider* other = collision.collider();
  // With the filter off, a report whose collider is gone still reaches the receiver, which must
  // cope with a null collider().
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other ? other->gameObject() : nullptr))
    return;
  receiver->ProcessCollision(collision);
}

ENGINE_REGISTER_TYPE(OnCollisionEnterStayDispatch) {
  type.Base<engine::Behaviour>();
  type.Field("Receiver", &OnCollisionEnterStayDispatch::Receiver);
  type.Field("UseLayerMaskFilter", &OnCollisionEnterStayDispatch::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnCollisionEnterStayDispatch::LayerMaskFilter);
  type.Field("InvokeEnter", &OnCollisionEnterStayDispatch::InvokeEnter);
  type.Field("InvokeStay", &OnCollisionEnterStayDispatch::InvokeStay);
}
