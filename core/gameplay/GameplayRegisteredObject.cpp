// Registered gameplay objects and their manager.
#include "core/gameplay/GameplayRegisteredObject.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayRegisteredObjectManager.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps scene objects in one of two sets from waking to destruction, so that the end of a level
// can destroy them together. Awake adds an object and OnDestroy removes it, both choosing the set
// by the object's flag, while Stop and Unsetup destroy what the sets hold. A manager has to be
// findable in the scene by the time an object wakes.
void GameplayRegisteredObject::Awake() { GameplayRegisteredObjectManager::Instance()->Register(this); }

void GameplayRegisteredObject::OnDestroy() {
  if (_isQuitting) return;
  // The manager may be gone first when the scene is torn down.
  if (engine::Ref<GameplayRegisteredObjectManager> manager = GameplayRegisteredObjectManager::Instance())
    manager->Unregister(this);
}

engine::Ref<GameplayRegisteredObjectManager> GameplayRegisteredObjectManager::Instance() {
  return SceneSingleton<GameplayRegisteredObjectManager>::Find();
}

void GameplayRegisteredObjectManager::Register(GameplayRegisteredObject* go) {
  engine::Ref<GameplayRegisteredObject> ref(go);
  if (go->ShouldBeDestroyedOnStop) {
    StopUnregisterObjectHashSet.Add(ref);
  } else {
    UnsetupUnregisterObjectHashSet.Add(ref);
  }
}

void GameplayRegisteredObjectManager::Unregister(GameplayRegisteredObject* go) {
  engine::Ref<GameplayRegisteredObject> ref(go);
  if (go->ShouldBeDestroyedOnStop) {
    StopUnregisterObjectHashSet.Remove(ref);
  } else {
    UnsetupUnregisterObjectHashSet.Remove(ref);
  }
}

void GameplayRegisteredObjectManager::DestroyAll(engine::RefSet<GameplayRegisteredObject>& set) {
  // Walks a snapshot, so that a member registering or unregistering meanwhile does not disturb the
  // loop. The whole game object goes, with its other components, and a member already gone gives
  // null and is skipped.
  for (const engine::Ref<GameplayRegisteredObject>& member : set.Snapshot())
    if (GameplayRegisteredObject* live = member.get()) engine::Destroy(live->gameObject());
  set.Clear();
}

void GameplayRegisteredObjectManager::Stop() { DestroyAll(StopUnregisterObjectHashSet); }

void GameplayRegisteredObjectManager::Unsetup(bool isQuittingGameplay) {
  // Repeats the stop set because an unsetup may come without a stop before it; after a stop, this
  // finds only objects registered since.
  DestroyAll(StopUnregisterObjectHashSet);
  DestroyAll(UnsetupUnregisterObjectHashSet);
}

ENGINE_REGISTER_TYPE(GameplayRegisteredObject) {
  type.Base<engine::Behaviour>();
  type.Field("ShouldBeDestroyedOnStop", &GameplayRegisteredObject::ShouldBeDestroyedOnStop);
}
ENGINE_REGISTER_TYPE(GameplayRegisteredObjectManager) { type.Base<GameplayBehaviourBase>(); }
