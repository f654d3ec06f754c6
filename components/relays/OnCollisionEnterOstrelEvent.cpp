// The collision-start event relay.
#include "components/relays/OnCollisionEnterOstrelEvent.h"

#include <algorithm>

#include "components/relays/RelayLayerFilter.h"
#include "core/registries/CustomTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

// Turns one collision start into up to five events. A contact has to pass the layer filter and
// then the CustomID filter; the first one that does raises the two first-time events ahead of the
// three regular ones. Listeners may destroy this component, so a Ref to it is tested between
// raises.
void OnCollisionEnterOstrelEvent::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (!other) return;  // destroyed within the step that found the contact
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other->gameObject())) return;
  // Applied on top of the layer filter, so with both on a contact must satisfy both. An empty
  // CustomIDList then rejects every contact.
  if (UseCustomIDFilter) {
    CustomID* id = other->GetComponentInParent<CustomID>();
    // With the list "a", "b", an object whose ID is "c" is not found and raises nothing, just like
    // one without a CustomID.
    if (!id || std::find(CustomIDList.begin(), CustomIDList.end(), id->ID) == CustomIDList.end()) return;
  }
  // The engine always reports at least one contact point; a report without any gives the zero point.
  const engine::Vector3 point =
      collision.contactCount() > 0 ? collision.GetContact(0).point : engine::Vector3();
  engine::Ref<OnCollisionEnterOstrelEvent> self(this);
  if (!_didInvokeFirstCollisionEnter) {
    // Set before the raises, so a collision start arriving while listeners run cannot repeat the
    // first-time events. Filtered contacts return earlier and do not use it up.
    _didInvokeFirstCollisionEnter = true;
    OnFirstCollisionEnterEvent.Invoke();
    if (!self) return;
    OnFirstCollisionEnterPositionEvent.Invoke(point);
    if (!self) return;
  }
  OnCollisionEnterEvent.Invoke();
  if (!self) return;
  OnCollisionEnterPositionEvent.Invoke(point);
  if (!self) return;
  // No test follows this raise because no member is touched after it.
  OnCollisionEnterEventCollision.Invoke(collision);
}

ENGINE_REGISTER_TYPE(OnCollisionEnterOstrelEvent) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMaskFilter", &OnCollisionEnterOstrelEvent::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnCollisionEnterOstrelEvent::LayerMaskFilter);
  type.Field("UseCustomIDFilter", &OnCollisionEnterOstrelEvent::UseCustomIDFilter);
  type.Field("CustomIDList", &OnCollisionEnterOstrelEvent::CustomIDList);
  type.Field("OnFirstCollisionEnterEvent", &OnCollisionEnterOstrelEvent::OnFirstCollisionEnterEvent);
  type.Field("OnCollisionEnterEvent", &OnCollisionEnterOstrelEvent::OnCollisionEnterEvent);
  type.Field("OnFirstCollisionEnterPositionEvent",
             &OnCollisionEnterOstrelEvent::OnFirstCollisionEnterPositionEvent);
  type.Field("OnCollisionEnterPositionEvent", &OnCollisionEnterOstrelEvent::OnCollisionEnterPositionEvent);
  type.Field("_didInvokeFirstCollisionEnter", &OnCollisionEnterOstrelEvent::_didInvokeFirstCollisionEnter);
}
