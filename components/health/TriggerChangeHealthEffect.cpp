// The one-shot health trigger.
#include "components/health/TriggerChangeHealthEffect.h"

#include "engine/object/Destroy.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Applies a single health change to an entity found on the entering collider's object or a parent,
// after the once-only, tag and repeat filters have passed. The event follows the change, and the
// optional destruction comes last. Listeners of either step may destroy this component, so it is
// tested before its members are used again.
void TriggerChangeHealthEffect::OnTriggerEnter(engine::Collider* other) {
  if (_isTriggered && _canOnlyBeTriggeredOnce) return;
  if (!other || !other->gameObject()) return;
  auto* entity = other->GetComponentInParent<HealthEntityController>();
  if (!entity) return;
  if (_triggerColliderShouldHaveTag && !entity->CompareTag(_tag)) return;
  // The insert fails for an ID already stored. It runs after the tag test, so an entity refused
  // there is not recorded.
  if (!_canOnlyBeTriggeredOnce && !_collidedHealthControllerSet.insert(entity->GetInstanceID()).second)
    return;
  engine::Ref<TriggerChangeHealthEffect> self(this);
  entity->ChangeHealth(_healthChange);
  if (!self) return;
  OnHealthChange.Invoke();
  if (!self) return;
  _isTriggered = true;
  if (_canDestroy) engine::Destroy(gameObject());
}

ENGINE_REGISTER_TYPE(TriggerChangeHealthEffect) {
  type.Base<engine::Behaviour>();
  type.Field("_healthChange", &TriggerChangeHealthEffect::_healthChange);
  type.Field("_triggerColliderShouldHaveTag", &TriggerChangeHealthEffect::_triggerColliderShouldHaveTag);
  type.Field("_tag", &TriggerChangeHealthEffect::_tag);
  type.Field("_canDestroy", &TriggerChangeHealthEffect::_canDestroy);
  type.Field("_canOnlyBeTriggeredOnce", &TriggerChangeHealthEffect::_canOnlyBeTriggeredOnce);
  type.Field("OnHealthChange", &TriggerChangeHealthEffect::OnHealthChange);
}
