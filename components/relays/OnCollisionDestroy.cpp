// The collision self-destroyer.
#include "components/relays/OnCollisionDestroy.h"

#include "components/relays/RelayLayerFilter.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

void OnCollisionDestroy::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (!RelayPassesLayerFilter(UseLayerMaskFilter, LayerMask, other ? other->gameObject() : nullptr)) return;
  engine::Ref<OnCollisionDestroy> self(this);
  OnBeforeDestroy.Invoke();
  if (!self) return;  // a listener destroyed the relay
  if (gameObject()->activeInHierarchy()) {
    StartRoutine(DestroyCRT());
  } else {
    // A listener deactivated the object: no routine can run on it, so it goes at the end of the frame.
    engine::Destroy(gameObject());
  }
}

engine::Routine OnCollisionDestroy::DestroyCRT() {
  co_await engine::NextFrame();
  engine::Destroy(gameObject());
}

ENGINE_REGISTER_TYPE(OnCollisionDestroy) {
  type.Base<engine::Behaviour>();
  type.Field("UseLayerMaskFilter", &OnCollisionDestroy::UseLayerMaskFilter);
  type.Field("LayerMask", &OnCollisionDestroy::LayerMask);
  type.Field("OnBeforeDestroy", &OnCollisionDestroy::OnBeforeDestroy);
}
