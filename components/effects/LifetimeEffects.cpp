// The creation and removal effects.
#include "components/effects/LifetimeEffects.h"

#include <string>

#include "core/singletons/Pool.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

// Creates copies of templates and removes objects, at once or after a delay. The random placer
// filters its lists through Live and then draws from working copies of them. The timed classes
// share one clock: OnEnable notes the real time and, for scaled time, starts a routine, while
// Update polls the real-time case. Both ways end in the virtual DestroyCustom, which DespawnTimed
// overrides to return an instance to the pool instead of destroying it.
template <class T>
std::vector<engine::Ref<T>> Live(const std::vector<engine::Ref<T>>& list) {
  std::vector<engine::Ref<T>> out;
  for (const engine::Ref<T>& entry : list)
    if (entry) out.push_back(entry);
  return out;
}

}  // namespace

void InstantiateAtRandomPositionsEffect::Reset() { _parent = engine::Ref<engine::Transform>(transform()); }

void InstantiateAtRandomPositionsEffect::OnEnable() {
  if (_executeOnEnable) Execute();
}

void InstantiateAtRandomPositionsEffect::Execute() {
  if (_count <= 0) return;
  // Filtering first lets the emptiness test count only objects that still exist, so a list of
  // three destroyed transforms is reported like an empty one.
  const std::vector<engine::Ref<engine::Transform>> places = Live(_transformList);
  const std::vector<engine::Ref<engine::GameObject>> templates = Live(_prefabList);
  if (places.empty() || templates.empty()) {
    engine::Log::Error("InstantiateAtRandomPositionsEffect - _count is " + std::to_string(_count) + " but " +
                           (places.empty() ? "_transformList" : "_prefabList") + " has no live entry on \"" +
                           name() + "\"; nothing is made",
                       this);
    return;
  }
  // Draws remove entries from these working copies, and the filtered lists stay whole for
  // refilling.
  std::vector<engine::Ref<engine::Transform>> placeCopy = places;
  std::vector<engine::Ref<engine::GameObject>> templateCopy = templates;
  for (int i = 0; i < _count; ++i) {
    engine::Ref<engine::Transform> place = ListUtilityZyr::RemoveAtRandomIndexAndReturn(placeCopy);
    // Refilling as soon as the copy runs out means no draw meets an empty list. With places A and
    // B and a _count of 5, turns 1 and 2 use both, turns 3 and 4 use both again, and turn 5 takes
    // either. Templates cycle separately, by their own list length.
    if (placeCopy.empty()) placeCopy = places;
    engine::Ref<engine::GameObject> tpl = ListUtilityZyr::RemoveAtRandomIndexAndReturn(templateCopy);
    if (templateCopy.empty()) templateCopy = templates;
    // A listed place or template destroyed by an earlier copy's wake is skipped, not dereferenced.
    if (!place || !tpl) continue;
    // A skipped turn is not made up for, so fewer than _count copies can result.
    engine::Instantiate(tpl.get(), place->position(), place->rotation(), _parent.get());
  }
}

void InstantiateTrigger::Execute() {
  if (!Prefab) {
    engine::Log::Warning("InstantiateTrigger - no template set on \"" + name() + "\"; nothing is made", this);
    return;
  }
  engine::Instantiate(Prefab.get(), transform()->position(), engine::Quaternion::identity());
}

void InstantiateTrigger::Execute(engine::Transform* referenceTransform) {
  // When both are missing the message names the template, since Prefab is tested first.
  if (!Prefab || !referenceTransform) {
    engine::Log::Warning(std::string("InstantiateTrigger - ") +
                             (Prefab ? "no reference transform" : "no template set") + " for \"" + name() +
                             "\"; nothing is made",
                         this);
    return;
  }
  engine::Instantiate(Prefab.get(), referenceTransform->position(), referenceTransform->rotation(),
                      OptionalParentTransform.get());
}

void DestroyEffect::DestroyThisGameObject() { engine::Destroy(gameObject()); }

void DestroyEffect::DestroyCustomGameObject(engine::GameObject* go) {
  if (go) engine::Destroy(go);
}

void DestroyTimed::OnEnable() {
  _startTime = engine::Time::realtimeSinceStartup();
  _clockRunning = true;
  // Stopping first keeps at most one scaled clock per component. The mode and the scaled delay are
  // taken here, so UseUnscaledTime and TimeToDestoy should be set before enabling.
  StopRoutine("ScaledClock");
  if (!CountsRealTime()) StartRoutine("ScaledClock", ScaledClock(TimeToDestoy));
}

void DestroyTimed::OnDisable() {
  _clockRunning = false;
  StopRoutine("ScaledClock");
}

void DestroyTimed::Update() {
  if (!_clockRunning || !CountsRealTime()) return;
  // Enabled at 12.0 with a delay of 1.0, this fires on the first Update at 13.0 or later.
  if (engine::Time::realtimeSinceStartup() - _startTime >= TimeToDestoy) {
    // Cleared before the call, so later updates do not fire again and a re-enabling during the
    // call keeps the clock it has just started.
    _clockRunning = false;
    DestroyCustom();
  }
}

engine::Routine DestroyTimed::ScaledClock(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  _clockRunning = false;
  DestroyCustom();
}

void DestroyTimed::DestroyCustom() { engine::Destroy(gameObject()); }

void DespawnTimed::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

void DespawnTimed::DestroyCustom() {
  // The fallback stays local and MyTransform remains unset, so the own transform is looked up
  // again next time.
  engine::Transform* instance = MyTransform ? MyTransform.get() : transform();
  // Without a pool the instance is left as it is, and nothing retries until the next enabling.
  if (engine::Ref<Pool> pool = Pool::Instance()) pool->Despawn(instance, false, true);
}

ENGINE_REGISTER_TYPE(InstantiateAtRandomPositionsEffect) {
  using T = InstantiateAtRandomPositionsEffect;
  type.Base<engine::Behaviour>();
  type.Field("_count", &T::_count);
  type.Field("_parent", &T::_parent);
  type.Field("_transformList", &T::_transformList);
  type.Field("_prefabList", &T::_prefabList);
  type.Field("_executeOnEnable", &T::_executeOnEnable);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(InstantiateTrigger) {
  using T = InstantiateTrigger;
  type.Base<engine::Behaviour>();
  type.Field("Prefab", &T::Prefab);
  type.Field("OptionalParentTransform", &T::OptionalParentTransform);
  type.Method("Execute", static_cast<void (T::*)()>(&T::Execute));
  // The casts pick one overload each, and the second needs its own name to be told apart from the
  // first.
  type.Method("ExecuteAtTransform", static_cast<void (T::*)(engine::Transform*)>(&T::Execute));
}
ENGINE_REGISTER_TYPE(DestroyEffect) {
  type.Base<engine::Behaviour>();
  type.Method("DestroyThisGameObject", &DestroyEffect::DestroyThisGameObject);
  type.Method("DestroyCustomGameObject", &DestroyEffect::DestroyCustomGameObject);
}
ENGINE_REGISTER_TYPE(DestroyTimed) {
  type.Base<engine::Behaviour>();
  type.Field("TimeToDestoy", &DestroyTimed::TimeToDestoy);
  type.Field("UseUnscaledTime", &DestroyTimed::UseUnscaledTime);
  type.Field("_startTime", &DestroyTimed::_startTime);
  type.Method("DestroyCustom", &DestroyTimed::DestroyCustom);
}
// The inherited UseUnscaledTime field has no effect here, because the CountsRealTime override
// ignores it.
ENGINE_REGISTER_TYPE(DestroyTimedUnscaled) { type.Base<DestroyTimed>(); }
ENGINE_REGISTER_TYPE(DespawnTimed) {
  type.Base<DestroyTimed>();
  type.Field("MyTransform", &DespawnTimed::MyTransform);
  type.Reset(&DespawnTimed::Reset);
}
