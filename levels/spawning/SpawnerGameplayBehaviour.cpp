// Timed template spawning with cycles, despawn hand-back and periodic cleaning of the instance list.
#include "levels/spawning/SpawnerGameplayBehaviour.h"

#include "components/relays/IDespawnable.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {
// Spawns copies of templates on a timer and keeps a list of them. `Setup` refuses to start without
// a template, then runs a routine that alternates `SpawnOnce` with a random wait. Each spawn
// chooses a template, places a copy, gives a despawnable copy a way back to `Despawn`, records it
// and raises `OnSpawn`. `Stop` ends the timer but leaves the copies, while `Unsetup` destroys them
// too. Copies destroyed elsewhere leave empty references in `InstanceList`, so code that walks the
// list has to allow for them.
float Draw(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }
}  // namespace

void SpawnerGameplayBehaviour::RefillIndices() {
  _indices.clear();
  for (int i = 0; i < static_cast<int>(PrefabList.size()); ++i) _indices.push_back(i);
}

// Refilling first makes each set-up begin a whole cycle instead of continuing a half-used one.
void SpawnerGameplayBehaviour::Setup() {
  RefillIndices();
  if (UsePrefabList ? PrefabList.empty() : !Prefab) {
    engine::Log::Error(UsePrefabList ? "SpawnerGameplayBehaviour: PrefabList is empty; nothing will spawn"
                                     : "SpawnerGameplayBehaviour: no Prefab; nothing will spawn",
                       this);
    return;
  }
  StartRoutine("SpawnCRT", SpawnCRT());
}

engine::Routine SpawnerGameplayBehaviour::SpawnCRT() {
  const float first = Draw(SpawnInitialDelay);
  if (first > 0.0f) co_await engine::WaitForSeconds(first);
  while (true) {
    // Spawns before waiting, so with the default initial delay of zero the first copy appears
    // during set-up.
    SpawnOnce();
    const float wait = Draw(SpawnPeriod);
    // A zero period still yields: one spawn per frame, never a loop inside one frame.
    if (wait > 0.0f)
      co_await engine::WaitForSeconds(wait);
    else
      co_await engine::NextFrame();
  }
}

engine::GameObject* SpawnerGameplayBehaviour::ChooseTemplate() {
  if (!UsePrefabList) return Prefab.get();
  if (PrefabList.empty()) return nullptr;
  int index = 0;
  if (UseRandomPrefabListSampling) {
    index = engine::Random::Range(0, static_cast<int>(PrefabList.size()));
  } else {
    // Drawing without replacement: from {0, 1, 2}, taking 1 leaves {0, 2}, and a refill comes only
    // once all three are used. The indices left over are not checked again, so `PrefabList` must
    // not shrink during a cycle.
    if (_indices.empty()) RefillIndices();
    index = ListUtilityZyr::RemoveAtRandomIndexAndReturn(_indices);
  }
  return PrefabList[static_cast<std::size_t>(index)].get();
}

// Does not depend on the timer, so it can be called directly. An empty entry in `PrefabList`
// passes `Setup` and is reported here when it is drawn.
engine::GameObject* SpawnerGameplayBehaviour::SpawnOnce() {
  engine::GameObject* original = ChooseTemplate();
  if (!original) {
    engine::Log::Error("SpawnerGameplayBehaviour: the chosen template is missing; nothing spawned", this);
    return nullptr;
  }
  engine::Transform* at = SpawnTransform ? SpawnTransform.get() : transform();
  engine::GameObject* go =
      engine::Instantiate(original, at->position(), at->rotation(), SpawnTransformParent.get());
  if (!go) return nullptr;
  if (IDespawnable* despawnable = go->GetComponent<IDespawnable>()) {
    // Weak: a despawn after the spawner is gone destroys the object without touching the spawner.
    engine::Ref<SpawnerGameplayBehaviour> self(this);
    despawnable->Setup([self](engine::GameObject* target) {
      if (self)
        self->Despawn(target);
      else if (target)
        engine::Destroy(target);
    });
  }
  // Recorded before the event, so a listener that calls `Despawn` finds the copy in the list.
  InstanceList.emplace_back(go);
  OnSpawn.Invoke(engine::Ref<engine::GameObject>(go));
  if (AutoClean) {
    ++_autoCleanCurrentCount;
    // The count includes the copy just added: with 10, the sweep happens during the tenth spawn.
    if (AutoCleanEach <= 0 || _autoCleanCurrentCount >= AutoCleanEach) {
      _autoCleanCurrentCount = 0;
      // Walks backwards because erasing shifts the later entries down; those have already been
      // checked.
      for (std::size_t i = InstanceList.size(); i-- > 0;)
        if (!InstanceList[i]) InstanceList.erase(InstanceList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return go;
}

void SpawnerGameplayBehaviour::Stop() {
  GameplayBehaviourBase::Stop();
  StopRoutine("SpawnCRT");
}

// The timer stops first, so no new copy can join the list after it is cleared.
void SpawnerGameplayBehaviour::Unsetup(bool) {
  StopRoutine("SpawnCRT");
  for (const engine::Ref<engine::GameObject>& go : InstanceList)
    if (go) engine::Destroy(go);
  InstanceList.clear();
}

// Takes the entry out before destroying the object, so the list is right at once and holds no
// empty reference for it. An object that is not in the list is destroyed all the same.
void SpawnerGameplayBehaviour::Despawn(engine::GameObject* go) {
  if (!go) return;
  for (std::size_t i = 0; i < InstanceList.size(); ++i) {
    if (InstanceList[i].get() == go) {
      InstanceList.erase(InstanceList.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  engine::Destroy(go);
}

ENGINE_REGISTER_TYPE(SpawnerGameplayBehaviour) {
  using C = SpawnerGameplayBehaviour;
  type.Base<GameplayBehaviourBase>();
  type.Field("Prefab", &C::Prefab);
  type.Field("UsePrefabList", &C::UsePrefabList);
  type.Field("UseRandomPrefabListSampling", &C::UseRandomPrefabListSampling);
  type.Field("PrefabList", &C::PrefabList);
  type.Field("SpawnTransform", &C::SpawnTransform);
  type.Field("SpawnTransformParent", &C::SpawnTransformParent);
  type.Field("SpawnInitialDelay", &C::SpawnInitialDelay);
  type.Field("SpawnPeriod", &C::SpawnPeriod);
  type.Field("OnSpawn", &C::OnSpawn);
  type.Field("AutoClean", &C::AutoClean);
  type.Field("AutoCleanEach", &C::AutoCleanEach);
  type.Field("_autoCleanCurrentCount", &C::_autoCleanCurrentCount);
  type.Field("_indices", &C::_indices);
  type.Field("InstanceList", &C::InstanceList);
  type.Method("Despawn", &C::Despawn);
}
