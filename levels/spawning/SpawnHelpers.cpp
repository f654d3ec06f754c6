// One-shot spawning, placement-source spawning and random enabling.
#include "levels/spawning/SpawnHelpers.h"

#include <algorithm>

#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Templates.h"

// Small components that create objects or switch existing ones on at random. One makes a single
// copy on request; another makes a numbered series, asking a `PositionController` for each place,
// and can clear its parent again. The last two choose from a list, either exactly one entry or a
// random number of them. Three can act when enabled, two of these only if their flag is set, and
// missing references end the spawning commands with a log message.
void SpawnObjectBehaviour::Execute() {
  if (!PrefabToInstantiate) {
    engine::Log::Error("Prefab to instantiate is null", this);
    return;
  }
  // Without a root there is no parent and `PositionOffset` is not used.
  if (!RootTransform) {
    engine::Instantiate(PrefabToInstantiate.get());
    return;
  }
  // A local offset goes through the root's transform, while a non-local one is taken as a world
  // position. The new object is placed under the root in both cases.
  const engine::Vector3 at =
      IsPositionOffsetLocal ? RootTransform->TransformPoint(PositionOffset) : PositionOffset;
  engine::Instantiate(PrefabToInstantiate.get(), at, engine::Quaternion::identity(), RootTransform.get());
}

void PositionSpawnController::OnEnable() {
  if (_spawnOnEnable) Spawn();
}

void PositionSpawnController::Spawn() {
  if (!engine::Application::isPlaying()) return;
  // A count of zero or less is a valid way to spawn nothing, so it returns before the warning
  // about missing references.
  if (_spawnCount <= 0) return;
  if (!_prefab || !_positionController) {
    engine::Log::Warning(
        "PositionSpawnController: needs a _prefab and a _positionController; nothing spawned", this);
    return;
  }
  int count = _spawnCount;
  if (count > kMaxSpawnCount) {
    engine::Log::Warning("PositionSpawnController: _spawnCount cut to 10000", this);
    count = kMaxSpawnCount;
  }
  // Indices run upwards from 0, so a ring source fills from its centre outwards. Each call starts
  // at 0 again and adds to what is already there.
  for (int i = 0; i < count; ++i)
    engine::Instantiate(_prefab.get(), _positionController->GetPositionForIndex(i),
                        engine::Quaternion::identity(), _transform.get());
}

void PositionSpawnController::Despawn() {
  if (!engine::Application::isPlaying() || !_transform) return;
  // Walking from the last child down keeps the remaining indices valid even if a child leaves the
  // list during the loop. All children of `_transform` go, including those that `Spawn` did not
  // create.
  for (int i = _transform->childCount() - 1; i >= 0; --i)
    engine::Destroy(_transform->GetChild(i)->gameObject());
}

void EnableRandomObject::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void EnableRandomObject::Execute() {
  if (GameObjectList.empty()) {
    engine::Log::Warning("EnableRandomObject: GameObjectList is empty; nothing enabled", this);
    return;
  }
  const int index = engine::Random::Range(0, static_cast<int>(GameObjectList.size()));
  // The chosen entry may be null; then `EnabledObject` is null too and the loop below only
  // switches the others off.
  EnabledObject = GameObjectList[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < GameObjectList.size(); ++i)
    if (GameObjectList[i]) GameObjectList[i]->SetActive(static_cast<int>(i) == index);
}

void EnableRandomObjectCount::OnEnable() {
  // Everything is switched off first, so objects enabled by an earlier run do not add to the new
  // count.
  for (const engine::Ref<engine::GameObject>& go : ObjectList)
    if (go) go->SetActive(false);
  const int wanted = VectorUtilityZyr::Random(CountToEnable, true);
  // The limit keeps the draws below from running out of indices: a wish for 8 from 5 objects
  // becomes 5, and a negative one becomes 0.
  const int count = std::clamp(wanted, 0, static_cast<int>(ObjectList.size()));
  // Indices are drawn from this pool and removed, so no list entry is picked twice. A null entry
  // still uses up its draw, so fewer objects than `count` may be switched on.
  std::vector<int> indices;
  for (int i = 0; i < static_cast<int>(ObjectList.size()); ++i) indices.push_back(i);
  for (int n = 0; n < count; ++n) {
    const int index = ListUtilityZyr::RemoveAtRandomIndexAndReturn(indices);
    if (const engine::Ref<engine::GameObject>& go = ObjectList[static_cast<std::size_t>(index)])
      go->SetActive(true);
  }
}

ENGINE_REGISTER_TYPE(SpawnObjectBehaviour) {
  using C = SpawnObjectBehaviour;
  type.Base<engine::Behaviour>();
  type.Field("PrefabToInstantiate", &C::PrefabToInstantiate);
  type.Field("RootTransform", &C::RootTransform);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("IsPositionOffsetLocal", &C::IsPositionOffsetLocal);
  type.Method("Execute", &C::Execute);
}

ENGINE_REGISTER_TYPE(PositionSpawnController) {
  using C = PositionSpawnController;
  type.Base<engine::Behaviour>();
  type.Field("_transform", &C::_transform);
  type.Field("_prefab", &C::_prefab);
  type.Field("_positionController", &C::_positionController);
  type.Field("_spawnCount", &C::_spawnCount);
  type.Field("_spawnOnEnable", &C::_spawnOnEnable);
  type.Method("Spawn", &C::Spawn);
  type.Method("Despawn", &C::Despawn);
}

ENGINE_REGISTER_TYPE(EnableRandomObject) {
  using C = EnableRandomObject;
  type.Base<engine::Behaviour>();
  type.Field("ExecuteOnEnable", &C::ExecuteOnEnable);
  type.Field("GameObjectList", &C::GameObjectList);
  type.Field("EnabledObject", &C::EnabledObject);
  type.Method("Execute", &C::Execute);
}

// No method is registered here, unlike the other three types, so the choice is made through
// `OnEnable`.
ENGINE_REGISTER_TYPE(EnableRandomObjectCount) {
  type.Base<engine::Behaviour>();
  type.Field("CountToEnable", &EnableRandomObjectCount::CountToEnable);
  type.Field("ObjectList", &EnableRandomObjectCount::ObjectList);
}
