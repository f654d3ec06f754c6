// The lasting-collision event relay.
#include "components/relays/OnCollisionStayEffect.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

// Raises a wired event and then a code event for a lasting collision that passes the layer filter.
// With the filter off, a contact whose collider is already gone passes too.
void OnCollisionStayEffect::OnCollisionStay(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMaskFilter, other ? other->gameObject() : nullptr))
    return;
  // A listener of the first event may destroy this component; the Ref then tests false and the
  // second event, a member of it, is not touched.
  engine::Ref<OnCollisionStayEffect> self(this);
  OnCollisionStayEvent.Invoke();
  if (!self) return;
  OnCollisionStayEventCollision.Invoke(collision);
}

ENGINE_REGISTER_TYPE(OnCollisionStayEffect) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMaskFilter", &OnCollisionStayEffect::UseLayerMaskFilter);
  type.Field("LayerMaskFilter", &OnCollisionStayEffect::LayerMaskFilter);
  type.Field("OnCollisionStayEvent", &OnCollisionStayEffect::OnCollisionStayEvent);
}
