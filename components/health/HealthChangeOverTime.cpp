// The tick zone: entry change, interval ticks over physics steps, exit.
#include "components/health/HealthChangeOverTime.h"

#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Turns trigger contacts into repeated health changes. A collider is resolved to the entity on its
// object or a parent; that entity is changed on entry and, if alive afterwards, stored in a map
// under its instance ID. FixedUpdate counts the stored delays down and applies the next change
// when one runs out. Changing health raises events whose listeners may destroy objects or alter
// the map, so references are tested again after such calls.
HealthEntityController* HealthChangeOverTime::EntityOf(engine::Collider* other) const {
  if (!other || !other->gameObject()) return nullptr;
  if (_useLayerMask && !PhysicsUtilityZyr::IsInLayerMask(other->gameObject(), _layerMask)) return nullptr;
  return other->GetComponentInParent<HealthEntityController>();
}

void HealthChangeOverTime::OnTriggerEnter(engine::Collider* other) {
  HealthEntityController* entity = EntityOf(other);
  if (!entity) return;
  engine::Ref<HealthEntityController> ref(entity);
  entity->ChangeHealth(static_cast<float>(_healthChangePerTick));
  if (!ref || !ref->IsAlive()) return;
  const int id = ref->GetInstanceID();
  // An entity already in the map keeps its running countdown instead of starting a new one.
  if (_healthControllerDict.count(id)) return;
  _healthControllerDict[id] = EntityData{ref, _delayPerTick};
}

void HealthChangeOverTime::OnTriggerExit(engine::Collider* other) {
  HealthEntityController* entity = EntityOf(other);
  if (entity) _healthControllerDict.erase(entity->GetInstanceID());
}

void HealthChangeOverTime::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  _keysToRemove.clear();
  // Listeners may add or remove entries, so the pass works on a copy of the keys.
  std::vector<int> keys;
  keys.reserve(_healthControllerDict.size());
  for (const auto& [id, data] : _healthControllerDict) keys.push_back(id);
  engine::Ref<HealthChangeOverTime> self(this);
  for (int id : keys) {
    auto it = _healthControllerDict.find(id);
    if (it == _healthControllerDict.end()) continue;
    EntityData& data = it->second;
    if (!data.Entity) {
      _keysToRemove.push_back(id);
      continue;
    }
    // The comparison is strict and the reset drops any remainder: a delay of 1 with steps of 0.25
    // is stored as 0.75, 0.5, 0.25 and 0, so the fifth step ticks.
    if (data.CurrentDelay - dt < 0) {
      // Copied out of the map because a listener may erase this entry and leave `data` dangling;
      // the second lookup below has the same reason.
      engine::Ref<HealthEntityController> entity = data.Entity;
      entity->ChangeHealth(static_cast<float>(_healthChangePerTick));
      if (!self) return;
      auto again = _healthControllerDict.find(id);
      // A dead entity keeps its spent delay and is offered a change on every following step.
      if (again != _healthControllerDict.end() && entity && entity->IsAlive())
        again->second.CurrentDelay = _delayPerTick;
    } else {
      data.CurrentDelay -= dt;
    }
  }
  for (int id : _keysToRemove) _healthControllerDict.erase(id);
  _keysToRemove.clear();
}

ENGINE_REGISTER_TYPE(HealthChangeOverTime) {
  type.Base<engine::Behaviour>();
  type.Field("_healthChangePerTick", &HealthChangeOverTime::_healthChangePerTick);
  type.Field("_delayPerTick", &HealthChangeOverTime::_delayPerTick);
  type.Field("_useLayerMask", &HealthChangeOverTime::_useLayerMask);
  type.Field("_layerMask", &HealthChangeOverTime::_layerMask);
}
