// The object pool: spawning from parked instances, despawning with messages, untracked copies.
#include "core/singletons/Pool.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Templates.h"

namespace {

// The pool's messages, each resolved once for every send.
const engine::MessageName kOnSpawned("OnSpawned");
const engine::MessageName kOnDespawned("OnDespawned");
const engine::MessageName kOnDespawnedSilent("OnDespawnedSilent");

// A copy of `prefab` made while the template is switched off, so the copy starts inactive
// and wakes only when spawned; the template is active afterwards.
engine::GameObject* InactiveCopy(engine::GameObject* prefab, engine::Transform* parent) {
  // A copy takes over the active state of its template, so the switch has to come before the
  // copying. The template is switched on again even if it was off before; a caller that cares must
  // restore it.
  prefab->SetActive(false);
  engine::GameObject* copy = parent ? engine::Instantiate(prefab, parent, true) : engine::Instantiate(prefab);
  prefab->SetActive(true);
  return copy;
}

}  // namespace

// Takes the instance parked longest, or makes a new copy when none is left. The result is tracked
// as spawned but not yet named, activated or told; `Pool::Finish` does that.
engine::Transform* Pool2ObjectData::Spawn(engine::Transform* prefab) {
  engine::Transform* instance = nullptr;
  while (!instance && !Despawned.empty()) {
    engine::Ref<engine::Transform> parked = Despawned.front();
    Despawned.pop_front();
    // The queue keeps the order and the set answers "is it parked?" quickly, so both must change
    // together.
    DespawnedSet.RemoveUnordered(parked);
    // A parked object may have been destroyed meanwhile, which leaves its reference empty. With a
    // dead entry followed by B, the loop logs one error and returns B.
    if (parked) {
      instance = parked.get();
    } else {
      engine::Log::Error("Error: Null instance dequeued for prefab " + prefab->gameObject()->name(), prefab);
    }
  }
  if (!instance) {
    engine::GameObject* copy = InactiveCopy(prefab->gameObject(), nullptr);
    if (!copy) return nullptr;
    instance = copy->transform();
  }
  Spawned.Add(engine::Ref<engine::Transform>(instance));
  return instance;
}

// Creates the pool on first use when the scenes hold none. `Initialize` runs on every call, so
// `_myTransform` is set before a caller gets the pool.
engine::Ref<Pool> Pool::Instance() {
  engine::Ref<Pool> pool = SceneSingleton<Pool>::Find();
  if (!pool) {
    pool = engine::Ref<Pool>(engine::GameObject::Create("Pool")->AddComponent<Pool>());
    SceneSingleton<Pool>::Register(pool.get());
  }
  pool->Initialize();
  return pool;
}

void Pool::Awake() {
  // The first pool registered stays the shared one; a second in the scene does not replace it.
  if (!SceneSingleton<Pool>::Registered()) SceneSingleton<Pool>::Register(this);
  // Recorded here too, so parked instances of a pool placed in the scene sit under it.
  Initialize();
}

void Pool::OnDestroy() {
  // Only the shared pool clears its records and gives up the registration; another one going away
  // must not unregister it.
  if (SceneSingleton<Pool>::Registered().get() != this) return;
  _dataDictionary.clear();
  SceneSingleton<Pool>::Register(nullptr);
}

// Finds the record for a prefab name, remembering the last one because spawns often repeat a name.
// The remembered pointer counts only while the dictionary's generation is unchanged, as a change
// to the dictionary could leave it pointing at the wrong place.
Pool2ObjectData& Pool::Record(const std::string& name) {
  if (_lastRecord && _lastGeneration == _dataDictionary.generation() && _lastName == name)
    return *_lastRecord;
  Pool2ObjectData& record = _dataDictionary[name];
  _lastName = name;
  _lastRecord = &record;
  // Read after the lookup, which may itself have added a record.
  _lastGeneration = _dataDictionary.generation();
  return record;
}

void Pool::Initialize() { _myTransform = engine::Ref<engine::Transform>(transform()); }

bool Pool::MessagesAllowed() const {
  return engine::Application::isPlaying() || BroadcastMessagesOutOfPlayMode;
}

void Pool::Finish(engine::Transform* instance, const std::string& name) {
  engine::GameObject* go = instance->gameObject();
  // `Despawn` and `DestroyInstance` find the record by the object's name, so an instance has to
  // carry its prefab's name. Renaming a spawned object would send it to another record.
  if (go->name() != name) go->set_name(name);
  go->SetActive(true);
  if (MessagesAllowed()) {
    // Sent after the activation, so receivers already run on an active object.
    go->BroadcastMessage(kOnSpawned);
  } else {
    engine::Log::Warning("Skipping OnSpawned in edit mode - not playing!", this);
  }
}

engine::Transform* Pool::Spawn(engine::Transform* prefab) {
  if (!prefab) return nullptr;
  const std::string& name = prefab->gameObject()->name();
  engine::Transform* instance = Record(name).Spawn(prefab);
  if (!instance) return nullptr;
  // The parent is settled before `Finish`, so receivers of the message see the object in its final
  // place.
  if (instance->parent() != _myTransform.get()) instance->SetParent(_myTransform.get(), true);
  Finish(instance, name);
  return instance;
}

engine::Transform* Pool::Spawn(engine::Transform* prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* newParent,
                               bool useTransform) {
  if (!prefab) return nullptr;
  const std::string& name = prefab->gameObject()->name();
  engine::Transform* instance = Record(name).Spawn(prefab);
  if (!instance) return nullptr;
  // When false, `newParent` is ignored and the instance stays where it hangs, which for a reused
  // one may be the pool.
  if (useTransform) {
    engine::Transform* target = newParent ? newParent : _myTransform.get();
    if (instance->parent() != target) instance->SetParent(target, true);
  }
  // Set after the parenting, so the requested position and rotation are the ones that hold.
  instance->set_position(position);
  instance->set_rotation(rotation);
  Finish(instance, name);
  return instance;
}

void Pool::Despawn(engine::Transform* instance, bool reparentToPool, bool isNormalDespawn) {
  if (!instance) return;
  // The reference turns empty if the object is destroyed, which the raw pointer can't show; it is
  // checked again after the message.
  engine::Ref<engine::Transform> ref(instance);
  Pool2ObjectData& record = Record(instance->gameObject()->name());
  if (record.DespawnedSet.Contains(ref)) {
    // Parking it twice would hand the one object to two later callers.
    engine::Log::Warning("Pool - Despawn of an instance already despawned: " + instance->gameObject()->name(),
                         instance);
    return;
  }
  // Sent while the object is still active and before any bookkeeping changes, so receivers can
  // clean up first.
  if (MessagesAllowed())
    instance->gameObject()->BroadcastMessage(isNormalDespawn ? kOnDespawned : kOnDespawnedSilent);
  if (!ref) return;  // a receiver destroyed it at once
  instance->gameObject()->SetActive(false);
  record.Spawned.RemoveUnordered(ref);
  record.Despawned.push_back(ref);
  record.DespawnedSet.Add(ref);
  if (reparentToPool && instance->parent() != _myTransform.get())
    instance->SetParent(_myTransform.get(), true);
}

// Fills the queue ahead of time. The copies are parked inactive under the pool without name change
// or message; they get both when spawned. A count of zero or less does nothing.
void Pool::SpawnToDespawned(engine::Transform* prefab, int count) {
  if (!prefab) return;
  Pool2ObjectData& record = Record(prefab->gameObject()->name());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = InactiveCopy(prefab->gameObject(), _myTransform.get());
    if (!copy) return;
    engine::Ref<engine::Transform> ref(copy->transform());
    record.Despawned.push_back(ref);
    record.DespawnedSet.Add(ref);
  }
}

// The copy enters no record, so it is the caller's to destroy, and it gets no spawn message.
engine::GameObject* Pool::SpawnUnpooled(engine::GameObject* prefab, engine::Transform* parent) {
  if (!prefab) return nullptr;
  engine::Transform* target = parent ? parent : _myTransform.get();
  return target ? engine::Instantiate(prefab, target, true) : engine::Instantiate(prefab);
}

engine::GameObject* Pool::SpawnUnpooled(engine::GameObject* prefab, const engine::Vector3& position,
                                        engine::Transform* parent, bool isActive) {
  if (!prefab) return nullptr;
  engine::Transform* target = parent ? parent : _myTransform.get();
  engine::GameObject* copy = nullptr;
  // True means the copy is made from the prefab as it stands; it does not switch the copy on.
  if (isActive) {
    copy = target ? engine::Instantiate(prefab, target, true) : engine::Instantiate(prefab);
  } else {
    // `InactiveCopy` leaves the prefab active, so its earlier state is saved here and put back.
    const bool wasActive = prefab->activeSelf();
    copy = InactiveCopy(prefab, target);
    prefab->SetActive(wasActive);
  }
  if (copy) copy->transform()->set_position(position);
  return copy;
}

void Pool::DestroyInstance(engine::Transform* instance) {
  if (!instance) return;
  engine::Ref<engine::Transform> ref(instance);
  // Looked up with `find` and not `Record`, so an unknown name adds no empty record.
  auto it = _dataDictionary.find(instance->gameObject()->name());
  bool known = false;
  if (it != _dataDictionary.end()) {
    Pool2ObjectData& record = it->second;
    known = record.Spawned.RemoveUnordered(ref);
    // A parked instance must leave the queue as well; otherwise a later spawn would take out a
    // dead reference and log an error.
    if (record.DespawnedSet.RemoveUnordered(ref)) {
      known = true;
      record.Despawned.Remove(ref);
    }
  }
  if (!known)
    engine::Log::Warning(
        "Pool - DestroyInstance of an object the pool did not make: " + instance->gameObject()->name(),
        instance);
  // Reached for unknown objects too: the warning does not stop the destruction.
  engine::Destroy(instance->gameObject());
}

ENGINE_REGISTER_TYPE(Pool) {
  type.Base<engine::Behaviour>();
  type.Field("BroadcastMessagesOutOfPlayMode", &Pool::BroadcastMessagesOutOfPlayMode);
  type.ExecutionOrder(-100);
}
