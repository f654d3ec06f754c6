// Step caching from the hierarchy, set-up, and the step-by-step play with jumps.
#include "components/effects/CompositeEffect.h"

#include <algorithm>
#include <unordered_set>

#include "core/base/TypeNames.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using EffectRef = engine::Ref<SequenceEffectBase>;
using BlockSet = std::unordered_set<const engine::ControlBlock*>;

// Every effect `composite` plays, directly or through the composites among its steps.
void CollectOwned(const CompositeEffect* composite, BlockSet& owned, BlockSet& visited) {
  // A composite seen before ends the walk, so composites that hold each other as steps cannot
  // recurse forever.
  if (!visited.insert(composite->controlBlock()).second) return;
  for (const EffectRef& step : composite->SequenceEffectList()) {
    if (!step.HasIdentity()) continue;
    // Ownership is recorded by control block, so it compares identity and not the effect's
    // contents.
    owned.insert(step.block());
    if (auto* nested = dynamic_cast<const CompositeEffect*>(step.get())) CollectOwned(nested, owned, visited);
  }
}

}  // namespace

// Works in three passes: refresh the composites below, collect the effects in hierarchy order,
// then strike out those a nested composite plays. The member list is replaced only at the end.
void CompositeEffect::CacheEffectsFromChildren() {
  engine::GameObject* own = gameObject();
  bool sharedObject = false;

  // Nested composites first, so their lists are current when this one subtracts them.
  std::vector<engine::Ref<CompositeEffect>> composites;
  for (CompositeEffect* c : GetComponentsInChildren<CompositeEffect>(_cacheInactive))
    composites.emplace_back(c);
  for (const engine::Ref<CompositeEffect>& c : composites) {
    if (!c || c.get() == this) continue;
    if (c->gameObject() == own) {
      sharedObject = true;  // never a nested one: caching it would come back here
      continue;
    }
    // The call recurses, so a composite two levels down is refreshed by its parent and again from
    // here; the repeat costs time only.
    c->CacheEffectsFromChildren();
  }

  std::vector<EffectRef> list;
  // This search takes active objects only, whatever _cacheInactive says; that flag widens just the
  // search for composites to refresh.
  for (SequenceEffectBase* e : GetComponentsInChildren<SequenceEffectBase>(false)) {
    if (e == this) continue;
    // Only the other composites on this object are left out; its plain effects stay as steps.
    if (e->gameObject() == own && dynamic_cast<CompositeEffect*>(e)) continue;
    list.emplace_back(e);
  }
  if (sharedObject)
    engine::Log::Warning(
        "CompositeEffect - object \"" + own->name() +
            "\" carries more than one CompositeEffect; the others are left out of its sequence",
        this);

  // Whatever a nested composite plays is its own, not this one's (at any depth of nesting).
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* nested = dynamic_cast<CompositeEffect*>(list[i].get());
    if (!nested) continue;
    const engine::ControlBlock* nestedBlock = list[i].block();
    BlockSet owned, visited;
    CollectOwned(nested, owned, visited);
    // Steps that loop back can put the nested composite into its own set. Taking it out keeps it
    // in the list, where the search below must find it.
    owned.erase(nestedBlock);
    std::erase_if(list, [&](const EffectRef& e) { return owned.count(e.block()) != 0; });
    // Erasing may have removed entries before this one, so its position is looked up again. In B,
    // N, C with N playing B, N moves from 1 to 0 and the loop goes on with C at 1; the old index
    // would skip C.
    i = static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const EffectRef& e) { return e.block() == nestedBlock; }) -
        list.begin());
  }
  _sequenceEffectList = std::move(list);
}

void CompositeEffect::Setup() {
  // A step that sets this composite up again (a proxy looping back to it) finds it already in progress.
  if (_settingUp) return;
  _settingUp = true;
  // The destructor clears the flag on every way out, an exception included, so a set-up that fails
  // does not block later ones.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_settingUp};
  for (std::size_t i = 0; i < _sequenceEffectList.size(); ++i) {
    // The index and the copied reference stay usable even if a step's set-up changes the list.
    EffectRef step = _sequenceEffectList[i];
    if (!step) continue;
    step->Setup();
    step->OnExecuted.AddListener(this, &CompositeEffect::OnStepExecuted);
  }
  _currentEffectIndex = -1;
  SequenceEffectBase::Setup();
}

void CompositeEffect::PlayNextEffect() {
  const int count = static_cast<int>(_sequenceEffectList.size());
  if (_currentEffectIndex < -1) _currentEffectIndex = -1;
  // With three steps, index 1 moves on to 2 and index 2 reports completion. An empty list has −1
  // as its last index, so it completes at once.
  if (_currentEffectIndex >= count - 1) {
    ReportExecuted();
    return;
  }
  ++_currentEffectIndex;
  ExecuteCurrent();
}

void CompositeEffect::ExecuteCurrent() {
  // Counts the running calls, nested ones included. OnStepExecuted reads the count to learn
  // whether a loop here can take over the advance.
  struct Executing {
    int& count;
    ~Executing() { --count; }
  } executing{++_executing};
  for (;;) {
    // The callers keep the index within the list. The copy keeps the reference usable if the step
    // changes the list while it executes.
    EffectRef step = _sequenceEffectList[static_cast<std::size_t>(_currentEffectIndex)];
    if (!step) {
      engine::Log::Warning("CompositeEffect - step " + std::to_string(_currentEffectIndex) +
                               " of sequence \"" + name() + "\" no longer exists; it is passed over",
                           this);
      PlayNextEffect();
      return;
    }
    if (_showLog)
      engine::Log::Info("Executing effect of type \"" + TypeNames::OfObject(step.get()) + "\" on object \"" +
                            step->name() + "\"",
                        step.get());
    // Cleared before the step runs, so that a flag left by an earlier step is not taken for this
    // one's completion.
    _advancePending = false;
    step->Execute();
    // An unset flag means that the step is still waiting or that its report has already started
    // the next one through PlayNextEffect.
    if (!_advancePending) return;
    // The step completed while deeply nested: what its report would have started starts here.
    _advancePending = false;
    // The same advance as in PlayNextEffect, made in this loop instead of a deeper call.
    // OnStepExecuted has already set the index to the step that reported, so a report from step 2
    // starts step 3.
    const int count = static_cast<int>(_sequenceEffectList.size());
    if (_currentEffectIndex < -1) _currentEffectIndex = -1;
    if (_currentEffectIndex >= count - 1) {
      ReportExecuted();
      return;
    }
    ++_currentEffectIndex;
  }
}

void CompositeEffect::PlayEffect(engine::Ref<SequenceEffectBase> effectBase) {
  // The index is written before the check, so after an unknown effect the next PlayNextEffect
  // begins at the first step.
  _currentEffectIndex = IndexOf(effectBase);
  if (_currentEffectIndex < 0) {
    engine::Log::Error(effectBase ? "PlayEffect - the effect on object \"" + effectBase->name() +
                                        "\" is not a step of sequence " + name()
                                  : "PlayEffect - no effect given to sequence " + name(),
                       this);
    return;
  }
  // Without this a nested composite that had finished would report completion at once instead of
  // replaying.
  if (auto* nested = dynamic_cast<CompositeEffect*>(effectBase.get())) nested->ResetToFirstStep();
  ExecuteCurrent();
}

void CompositeEffect::PlayEffectWithID(const std::string& id) {
  for (const EffectRef& step : _sequenceEffectList) {
    if (step && step->ID() == id) {
      PlayEffect(step);
      // Leaving right after the play matters: the step may have changed the list, which would
      // invalidate the loop's iterator.
      return;
    }
  }
  engine::Log::Info("PlayEffectWithID \"" + id + "\" not found in sequence " + name(), this);
}

void CompositeEffect::OnEnable() {
  SequenceEffectBase::OnEnable();
  // Caching has to precede set-up, so that the listeners go onto the steps just found.
  if (_cacheInEnable) CacheEffectsFromChildren();
  if (_setupInEnable) Setup();
}

void CompositeEffect::OnStepExecuted(engine::Ref<SequenceEffectBase> effect) {
  if (_showLog)
    engine::Log::Warning(
        "On Executed listener " + TypeNames::OfObject(effect.get()) + " on composite " + name(),
        effect.get());
  // The index follows the step that reports, not the one started last: while step 3 runs, a late
  // report from step 1 makes step 2 the next. A reporter that is not in the list gives −1, so the
  // first step follows.
  _currentEffectIndex = IndexOf(effect);
  // Deep in a synchronous chain the step's own Execute is still on the stack below an `ExecuteCurrent` of
  // this composite: leave the next step to that loop, so the stack stops growing with the chain.
  if (_executing > 0 && SequenceEffectBase::ExecuteDepth() > kChainLoopDepth) {
    _advancePending = true;
    return;
  }
  PlayNextEffect();
}

int CompositeEffect::IndexOf(const engine::Ref<SequenceEffectBase>& effect) const {
  if (!effect.HasIdentity()) return -1;
  for (std::size_t i = 0; i < _sequenceEffectList.size(); ++i)
    if (_sequenceEffectList[i].block() == effect.block()) return static_cast<int>(i);
  return -1;
}

ENGINE_REGISTER_TYPE(CompositeEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_sequenceEffectList", &CompositeEffect::_sequenceEffectList);
  type.Field("_cacheInactive", &CompositeEffect::_cacheInactive);
  type.Field("_showLog", &CompositeEffect::_showLog);
  type.Field("_cacheInEnable", &CompositeEffect::_cacheInEnable);
  type.Field("_setupInEnable", &CompositeEffect::_setupInEnable);
  type.Field("_currentEffectIndex", &CompositeEffect::_currentEffectIndex);
  type.Method("CacheEffectsFromChildren", &CompositeEffect::CacheEffectsFromChildren);
  type.Method("ResetToFirstStep", &CompositeEffect::ResetToFirstStep);
  type.Method("PlayNextEffect", &CompositeEffect::PlayNextEffect);
  type.Method("PlayEffect", &CompositeEffect::PlayEffect);
  type.Method("PlayEffectWithID", &CompositeEffect::PlayEffectWithID);
}
