// The visibility dispatcher to game code.
#include "components/relays/OnVisibleChangeDispatch.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards the renderer's visibility changes to one IVisibleChangeDispatchReceiver. Enabling finds
// the receiver, and the two callbacks tell it true or false.
void OnVisibleChangeDispatch::OnEnable() {
  Receiver =
      engine::Ref<IVisibleChangeDispatchReceiver>(GetComponentInParent<IVisibleChangeDispatchReceiver>());
  if (!Receiver) set_enabled(false);
}

void OnVisibleChangeDispatch::OnBecameVisible() {
  // The receiver may have been destroyed since the lookup; the change is then dropped, not kept
  // for a later one.
  if (IVisibleChangeDispatchReceiver* receiver = Receiver.get()) receiver->VisibleChanged(true);
}

void OnVisibleChangeDispatch::OnBecameInvisible() {
  if (IVisibleChangeDispatchReceiver* receiver = Receiver.get()) receiver->VisibleChanged(false);
}

ENGINE_REGISTER_TYPE(OnVisibleChangeDispatch) {
  type.Base<engine::Behaviour>();
  type.Field("Receiver", &OnVisibleChangeDispatch::Receiver);
}
