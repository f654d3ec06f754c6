// The destroy relay.
#include "components/relays/DestroyTrigger.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"

// Passes the object's destruction on as an event, checking for a quit first so that the gameplay
// manager is not looked up then; a missing manager counts as not in gameplay.
void DestroyTrigger::OnDestroy() {
  if (_isQuitting) return;
  if (_allowOnlyInGameplay) {
    engine::Ref<GameplayManager> manager = GameplayManager::Instance();
    if (!manager || !manager->IsInGameplay()) return;
  }
  OnDestroyEvent.Invoke();
}

ENGINE_REGISTER_TYPE(DestroyTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("_allowOnlyInGameplay", &DestroyTrigger::_allowOnlyInGameplay);
  type.Field("OnDestroyEvent", &DestroyTrigger::OnDestroyEvent);
}
