// Activation, waking, enabling, starting and destruction.
#include "engine/object/Lifecycle.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineTask.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Lifecycle::SceneIsLive(const Scene* scene) {
  return scene && !scene->isTemplateStore() && (scene->isLoaded() || scene->unloading_);
}

// Hierarchy order (an object, then its children's subtrees), with a stack of its own so any depth works.
void Lifecycle::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    out.push_back(at);
    Transform* t = at->transform();
    for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i)->gameObject());
  }
}

void Lifecycle::QueueStart(Component* c) {
  if (c->hasStarted() || c->isTransform_) return;
  FrameState* rt = FrameState::CurrentOrNull();
  if (!rt) return;
  if (c->inStartQueue_) return;
  HC_KERNEL_ASSERT(std::find(rt->startQueue.begin(), rt->startQueue.end(), c) == rt->startQueue.end());
  c->inStartQueue_ = true;
  c->startSlot_ = static_cast<std::uint32_t>(rt->startQueue.size());
  rt->startQueue.push_back(c);
}

void Lifecycle::ListForUpdate(Component* c) {
  FrameState* rt = FrameState::CurrentOrNull();
  if (!c->isBehaviour_ || !rt) return;
  auto* b = static_cast<Behaviour*>(c);
  // A behaviour is listed once, from its Awake until it is destroyed.
  HC_KERNEL_ASSERT(!b->listed_);
  auto& list = rt->updateBuckets[b->executionOrder()];
  b->bucketIndex_ = list.size();
  b->listed_ = true;
  list.push_back({b, b->runnable_});
}

bool Lifecycle::IsDestroyed(const GameObject* go) { return go->destroyed_; }
std::size_t Lifecycle::SceneIndex(const GameObject* go) { return go->sceneIndex_; }

namespace {

// Callbacks of the component's type that are more than the empty defaults (all of them when unknown).
bool Overrides(const Component* c, std::uint32_t bits) {
  const ObjectKind* kind = c->controlBlock()->kind;
  return ((kind ? kind->overrides : kCallbackAll) & bits) != 0;
}

// Reusable lists of one runtime for activation, so activating a hierarchy allocates nothing once they
// have grown. Nested activations (from callbacks) append after the outer one's entries and take them
// off again before returning.
struct Scratch {
  std::vector<std::pair<GameObject*, bool>> changed;
  std::vector<std::pair<GameObject*, bool>> walk;
  std::vector<Ref<Component>> components;
};

Scratch& ScratchOf(FrameState* frame) {
  static Scratch fallback;
  if (!frame) return fallback;
  if (!frame->lifecycleScratch) frame->lifecycleScratch = std::make_shared<Scratch>();
  return *static_cast<Scratch*>(frame->lifecycleScratch.get());
}

// Drops the entries a call appended, on every way out.
template <class V>
struct Truncate {
  V& list;
  std::size_t size;
  ~Truncate() { list.resize(size); }
};

}  // namespace

void Lifecycle::RefreshRunnable(Component* c) {
  c->runnable_ = c->started_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy_ &&
                 (!c->isBehaviour_ || static_cast<Behaviour*>(c)->enabled_);
  if (c->isBehaviour_ && c->listed_) {
    auto* b = static_cast<Behaviour*>(c);
    if (FrameState* rt = FrameState::CurrentOrNull()) {
      auto it = rt->updateBuckets.find(b->executionOrder());
      // A listed behaviour sits at its recorded slot of its order's bucket.
      HC_KERNEL_ASSERT(it != rt->updateBuckets.end() && b->bucketIndex_ < it->second.size() &&
                       it->second[b->bucketIndex_].behaviour == b);
      if (it != rt->updateBuckets.end() && b->bucketIndex_ < it->second.size() &&
          it->second[b->bucketIndex_].behaviour == b)
        it->second[b->bucketIndex_].runnable = b->runnable_;
    }
  }
}

void Lifecycle::Refresh(GameObject* root, bool sortByOrder) {
  if (!root || root->destroyed_) return;
  bool parentActive = true;
  if (Transform* p = root->transform()->parent()) parentActive = p->gameObject()->activeInHierarchy();
  FrameState* frame = FrameState::CurrentOrNull();
  Scratch& scratch = ScratchOf(frame);
  auto& changed = scratch.changed;
  const std::size_t first = changed.size();
  Truncate<std::vector<std::pair<GameObject*, bool>>> dropChanged{changed, first};
  // A transform whose type keeps the empty Awake, OnEnable and OnDisable: waking or disabling it calls no
  // game code and lists it nowhere, so its flags are set here instead of queueing it with a handle.
  auto inert = [](const Component* c) {
    return c->isTransform_ && !Overrides(c, kCallbackAwake | kCallbackOnEnable | kCallbackOnDisable);
  };
  // Objects that are only such a transform (and take part in no pass) are told once and then skip the
  // component loop.
  const std::uint32_t passesNow = PassMembers::DefinedCount() + 1;
  auto plain = [&](GameObject* go) {
    if (go->plainCheckedAt_ != passesNow) {
      const auto& list = go->components_;
      go->plain_ =
          list.size() == 1 && inert(list[0]) && !PassMembers::TakesPart(list[0]) && !list[0]->passBits_;
      go->plainCheckedAt_ = passesNow;
    }
    return go->plain_;
  };
  bool anyOn = false;
  bool anyOff = false;
  {
    // The walk sets every changed flag and what follows from it alone (pass lists, what the frame runs, inert
    // components), and lists, in destruction order, the changed objects with components whose callbacks run
    // after it; so callbacks see the new state of the whole subtree. No game code runs in the walk; it uses a
    // stack of its own (kept between calls, so it allocates nothing once grown), so any depth works.
    const bool sceneLive = SceneIsLive(root->scene());
    auto& stack = scratch.walk;
    stack.emplace_back(root, parentActive);
    while (!stack.empty()) {
      auto [go, aboveActive] = stack.back();
      stack.pop_back();
      const bool now = sceneLive && aboveActive && go->activeSelf_;
      if (now != go->activeInHierarchy_ && plain(go)) {
        go->activeInHierarchy_ = now;
        Component* t = go->components_[0];
        t->awoken_ = t->awoken_ || now;
        t->enableCalled_ = now;
      } else if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        bool queued = false;
        for (Component* c : go->components_) {
          if (now)
            JoinPasses(c);
          else
            LeavePasses(c);
          if (!inert(c)) {
            RefreshRunnable(c);
            queued = true;
          } else if (now) {
            // A transform never starts, so the frame never runs it: only its flags follow.
            c->awoken_ = true;
            c->enableCalled_ = true;
          } else {
            c->enableCalled_ = false;
          }
        }
        if (queued) {
          changed.emplace_back(go, now);
          anyOn = anyOn || now;
          anyOff = anyOff || !now;
        }
      }
      const std::vector<Transform*>& children = go->transform_->children_;
      // Children after their parent, in order, so that the list keeps destruction order.
      for (std::size_t i = children.size(); i-- > 0;) stack.emplace_back(children[i]->gameObject_, now);
    }
  }
  const std::size_t last = changed.size();
  if (first == last) return;

  auto& comps = scratch.components;
  const std::size_t compsFirst = comps.size();
  Truncate<std::vector<Ref<Component>>> dropComps{comps, compsFirst};
  if (anyOff) {
    for (std::size_t i = first; i < last; ++i) {
      if (changed[i].second) continue;
      for (Component* c : changed[i].first->components_)
        if (c->isBehaviour_) comps.emplace_back(c);
    }
    for (std::size_t i = compsFirst; i < comps.size(); ++i)
      if (Component* c = comps[i].get()) StopRoutinesAndCalls(static_cast<Behaviour*>(c));
    comps.resize(compsFirst);
    for (std::size_t i = first; i < last; ++i) {
      if (changed[i].second) continue;
      // The object's components as they were before its first OnDisable.
      const std::size_t own = comps.size();
      for (Component* c : changed[i].first->components_)
        if (!inert(c)) comps.emplace_back(c);
      for (std::size_t k = own; k < comps.size(); ++k) {
        Component* c = comps[k].get();
        if (!c || c->destroyed_ || !c->enableCalled_) continue;
        c->enableCalled_ = false;
        if (Overrides(c, kCallbackOnDisable)) Guarded(c, [&] { c->OnDisable(); });
      }
      comps.resize(own);
    }
  }
  if (anyOn) {
    for (std::size_t i = first; i < last; ++i)
      if (changed[i].second)
        for (Component* c : changed[i].first->components_)
          if (!inert(c)) comps.emplace_back(c);
    WakeRange(comps, compsFirst, sortByOrder);
  }
}

void Lifecycle::WakeBatch(std::vector<Component*>& batch, bool sortByOrder) {
  Scratch& scratch = ScratchOf(FrameState::CurrentOrNull());
  auto& comps = scratch.components;
  const std::size_t first = comps.size();
  Truncate<std::vector<Ref<Component>>> drop{comps, first};
  for (Component* c : batch) comps.emplace_back(c);
  WakeRange(comps, first, sortByOrder);
}

void Lifecycle::WakeRange(std::vector<Ref<Component>>& comps, std::size_t first, bool sortByOrder) {
  if (sortByOrder) {
    std::stable_sort(comps.begin() + static_cast<std::ptrdiff_t>(first), comps.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                       return a.get()->executionOrder() < b.get()->executionOrder();
                     });
  }
  // Handles guard against components destroyed by an earlier callback of the batch; indexes, since a
  // nested activation may grow the list.
  const std::size_t last = comps.size();
  for (std::size_t i = first; i < last; ++i)
    if (Component* c = comps[i].get()) WakeOne(c);
}

void Lifecycle::WakeOne(Component* c) {
  if (c->destroyed_) return;
  GameObject* go = c->gameObject();
  if (!go->activeInHierarchy()) return;
  Ref<Component> self(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    ListForUpdate(c);
    if (Overrides(c, kCallbackAwake)) {
      Guarded(c, [&] { c->Awake(); });
      if (!self || c->destroyed_) return;
    }
  }
  if (!go->activeInHierarchy() || c->enableCalled_) return;
  if (c->isBehaviour_ && !static_cast<Behaviour*>(c)->enabled()) return;
  c->enableCalled_ = true;
  QueueStart(c);
  if (Overrides(c, kCallbackOnEnable)) Guarded(c, [&] { c->OnEnable(); });
}

void Lifecycle::EnabledChanged(Behaviour* b) {
  if (b->destroyed_ || !b->gameObject()->activeInHierarchy()) return;
  if (b->enabled()) {
    if (!b->awoken_) {
      WakeOne(b);
      return;
    }
    if (b->enableCalled_) return;
    b->enableCalled_ = true;
    QueueStart(b);
    Guarded(b, [&] { b->OnEnable(); });
  } else if (b->enableCalled_) {
    b->enableCalled_ = false;
    Guarded(b, [&] { b->OnDisable(); });
  }
}

void Lifecycle::StopRoutinesAndCalls(Behaviour* b) {
  b->StopAllRoutines();
  b->CancelInvoke();
}

void Lifecycle::Unlist(Component* c) {
  LeavePasses(c);
  FrameState* rt = FrameState::CurrentOrNull();
  if (!rt) return;
  if (c->isBehaviour_ && c->listed_) {
    auto* b = static_cast<Behaviour*>(c);
    auto it = rt->updateBuckets.find(b->executionOrder());
    HC_KERNEL_ASSERT(it != rt->updateBuckets.end() && b->bucketIndex_ < it->second.size() &&
                     it->second[b->bucketIndex_].behaviour == b);
    if (it != rt->updateBuckets.end() && b->bucketIndex_ < it->second.size() &&
        it->second[b->bucketIndex_].behaviour == b) {
      it->second[b->bucketIndex_] = {nullptr, false};
      rt->updateListDirty = true;
    }
    b->listed_ = false;
  }
  if (c->inStartQueue_) {
    // A queued component sits at the slot it was given when queued.
    HC_KERNEL_ASSERT(c->startSlot_ < rt->startQueue.size() && rt->startQueue[c->startSlot_] == c);
    if (c->startSlot_ < rt->startQueue.size() && rt->startQueue[c->startSlot_] == c)
      rt->startQueue[c->startSlot_] = nullptr;
    c->inStartQueue_ = false;
  }
}

void Lifecycle::DestroyObjectNow(GameObject* go) {
  if (!go || go->destroyed_) return;
  std::vector<GameObject*> objs;
  CollectSubtree(go, objs);
  for (GameObject* o : objs) {
    o->destroyed_ = true;
    o->pendingDestroy_ = true;
  }
  for (GameObject* o : objs)
    for (Behaviour* b : o->GetComponents<Behaviour>()) StopRoutinesAndCalls(b);
  for (GameObject* o : objs) {
    std::vector<Component*> comps = o->components_;
    for (Component* c : comps) {
      if (!c->enableCalled_) continue;
      c->enableCalled_ = false;
      Guarded(c, [&] { c->OnDisable(); });
    }
  }
  for (GameObject* o : objs) {
    std::vector<Component*> comps = o->components_;
    for (Component* c : comps) {
      if (c->awoken_) Guarded(c, [&] { c->OnDestroy(); });
    }
  }
  // Routines started by OnDisable/OnDestroy callbacks must not outlive the objects either.
  for (GameObject* o : objs)
    for (Behaviour* b : o->GetComponents<Behaviour>()) StopRoutinesAndCalls(b);

  // Unlink the subtree from its parent or its scene's roots.
  Transform* t = go->transform();
  if (t->parent()) {
    t->DetachFromParentList();
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
  }
  for (GameObject* o : objs) {
    if (Scene* s = o->scene_) s->RemoveObject(o);
    for (Component* c : o->components_) {
      c->destroyed_ = true;
      c->runnable_ = false;
      Unlist(c);
    }
  }
  // Handles go empty only after every callback of the subtree ran.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    GameObject* o = *it;
    std::vector<Component*> comps;
    comps.swap(o->components_);
    for (auto c = comps.rbegin(); c != comps.rend(); ++c) delete *c;
    o->transform_ = nullptr;
    delete o;
  }
}

void Lifecycle::DestroyComponentNow(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* go = c->gameObject();
  if (dynamic_cast<Transform*>(c) && c == go->transform()) {
    Log::Error("Can't destroy Transform component of '" + go->name() + "'. Destroy the game object instead.",
               go);
    c->pendingDestroy_ = false;
    return;
  }
  c->destroyed_ = true;
  c->runnable_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesAndCalls(b);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Guarded(c, [&] { c->OnDisable(); });
  }
  if (c->awoken_) Guarded(c, [&] { c->OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesAndCalls(b);
  Unlist(c);
  auto& list = go->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  go->plainCheckedAt_ = 0;
  delete c;
}

void Lifecycle::MoveSubtreeToScene(GameObject* go, Scene* scene) {
  std::vector<GameObject*> objs;
  CollectSubtree(go, objs);
  for (GameObject* o : objs) {
    if (o->scene_ == scene) continue;
    if (Scene* from = o->scene_) from->RemoveObject(o);
    o->scene_ = scene;
    scene->AddObject(o);
  }
}

void Lifecycle::UnloadSceneNow(Scene* scene) {
  FrameState& rt = FrameState::Current();
  if (!scene || scene->isTemplateStore()) return;
  auto& list = rt.scenes;
  list.erase(std::remove(list.begin(), list.end(), scene), list.end());
  scene->loaded_ = false;
  scene->unloading_ = true;
  Scene* previousTearing = rt.tearingDown;
  rt.tearingDown = scene;
  bool first = true;
  while (!scene->roots_.empty()) {
    if (!first) {
      std::string names;
      for (GameObject* r : scene->roots_) names += (names.empty() ? "" : ", ") + r->name();
      Log::Warning("Objects were created while scene '" + scene->name() + "' was being unloaded: " + names +
                   "; they are destroyed with it.");
    }
    first = false;
    // Taken out first: each destruction would otherwise search the whole root list.
    std::vector<GameObject*> roots;
    roots.swap(scene->roots_);
    for (GameObject* r : roots) DestroyObjectNow(r);
  }
  rt.tearingDown = previousTearing;
  scene->unloading_ = false;
  rt.NotifySceneHook(scene, false);
  if (rt.activeScene == scene) rt.activeScene = list.empty() ? nullptr : list.front();
  delete scene;
}

void Lifecycle::StartFlush(FrameState& frame) {
  if (frame.startQueue.empty()) return;
  std::vector<Component*> queue;
  queue.swap(frame.startQueue);
  std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) {
    if (!a || !b) return a && !b;
    return a->executionOrder() < b->executionOrder();
  });
  std::vector<Ref<Component>> refs;
  refs.reserve(queue.size());
  for (Component* c : queue)
    if (c) refs.emplace_back(c);
  for (Component* c : queue)
    if (c) {
      // Each queued component was marked when queued, and queued once.
      HC_KERNEL_ASSERT(c->inStartQueue_);
      c->inStartQueue_ = false;
    }
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->started_ || c->destroyed_) continue;
    // A component disabled meanwhile starts when it is enabled again.
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    RefreshRunnable(c);
    Guarded(c, [&] { c->Start(); });
  }
}

void Lifecycle::CompactUpdateBuckets(FrameState& frame) {
  if (!frame.updateListDirty) return;
  frame.updateListDirty = false;
  for (auto& [order, list] : frame.updateBuckets) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto& e = list[i];
      if (!e.behaviour) continue;
      // Every listed behaviour knows its slot; a wrong one would flag another behaviour's entry.
      HC_KERNEL_ASSERT(e.behaviour->listed_ && e.behaviour->bucketIndex_ == i);
      e.behaviour->bucketIndex_ = n;
      list[n++] = e;
    }
    list.resize(n);
  }
}

void Lifecycle::CollectWoken(FrameState& frame, std::vector<Component*>& out) {
  std::vector<Scene*> order = frame.scenes;
  if (frame.persistentScene) order.push_back(frame.persistentScene);
  for (Scene* s : order)
    for (GameObject* go : s->objects_)
      if (go && !go->destroyed_)
        for (Component* c : go->components_)
          if (c->awoken_ && !c->destroyed_) out.push_back(c);
}

void Lifecycle::CompactScenes(FrameState& frame) {
  for (Scene* s : frame.scenes) s->Compact();
  if (frame.persistentScene) frame.persistentScene->Compact();
  frame.templateStore->Compact();
}

void Lifecycle::CreateRuntimeScenes(FrameState& frame) {
  frame.templateStore = CreateObject<Scene>();
  frame.templateStore->set_name("Templates");
  frame.templateStore->templateStore_ = true;
  frame.persistentScene = CreateObject<Scene>();
  frame.persistentScene->set_name("DontDestroyOnLoad");
  frame.persistentScene->persistent_ = true;
  frame.persistentScene->loaded_ = true;
  // Like an editor's untitled scene: game code can create objects before any load.
  auto* initial = CreateObject<Scene>();
  initial->set_name("Untitled");
  initial->loaded_ = true;
  frame.scenes.push_back(initial);
  frame.activeScene = initial;
}

void Lifecycle::UnloadListedScenes(FrameState& frame, const std::vector<Scene*>& scenes) {
  for (Scene* s : scenes) {
    // A teardown may unload a later scene of the list itself (an OnDestroy that unloads a scene
    // it made); that scene is already gone, so only scenes still loaded are unloaded here.
    if (std::find(frame.scenes.begin(), frame.scenes.end(), s) == frame.scenes.end()) continue;
    UnloadSceneNow(s);
  }
}

void Lifecycle::UnloadAllScenes(FrameState& frame, bool forQuit) {
  UnloadListedScenes(frame, std::vector<Scene*>(frame.scenes));
  Scene* persistent = frame.persistentScene;
  if (!persistent) return;
  // At quit the persistent scene is gone from searches first; when the runtime goes it stays
  // reachable, though unloaded, while its objects are destroyed.
  if (forQuit)
    frame.persistentScene = nullptr;
  else
    persistent->loaded_ = false;
  frame.scenes.push_back(persistent);
  UnloadSceneNow(persistent);
  frame.persistentScene = nullptr;
}

}  // namespace engine
