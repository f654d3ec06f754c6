// The unset-up despawner.
#include "components/relays/OnUnsetupDespawnToPool.h"

#include "core/gameplay/GameplayManager.h"
#include "core/singletons/Pool.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Sends its object back to Pool when GameplayManager raises OnUnsetup. Awake subscribes,
// HandleUnsetup despawns, and OnDestroy unsubscribes unless the application is quitting.
void OnUnsetupDespawnToPool::Awake() {
  _myTransform = engine::Ref<engine::Transform>(transform());
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  // The subscription is tried only here, so a manager that appears later is not picked up.
  if (!manager) {
    engine::Log::Warning("OnUnsetupDespawnToPool - no GameplayManager in the scene; never despawned", this);
    return;
  }
  manager->OnUnsetup.AddListener(this, &OnUnsetupDespawnToPool::HandleUnsetup);
}

void OnUnsetupDespawnToPool::OnDestroy() {
  if (_isQuitting) return;
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  // The listener may be absent, for example when Awake found no manager, so it is looked for
  // before removal.
  if (manager &&
      manager->OnUnsetup.HasListener(ListenerKey::Method(this, &OnUnsetupDespawnToPool::HandleUnsetup)))
    manager->OnUnsetup.RemoveListener(this, &OnUnsetupDespawnToPool::HandleUnsetup);
}

void OnUnsetupDespawnToPool::HandleUnsetup(bool) {
  // Disabling does not unsubscribe, so the call also reaches inactive instances; they are left as
  // they are.
  if (!isActiveAndEnabled()) return;
  Pool::Instance()->Despawn(_myTransform ? _myTransform.get() : transform(), ReparentToPoolOnDespawn, true);
}

ENGINE_REGISTER_TYPE(OnUnsetupDespawnToPool) {
  type.Base<engine::Behaviour>();
  type.Field("ReparentToPoolOnDespawn", &OnUnsetupDespawnToPool::ReparentToPoolOnDespawn);
  type.Field("_myTransform", &OnUnsetupDespawnToPool::_myTransform);
}
