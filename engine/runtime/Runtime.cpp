// The frame loop and the per-runtime state.
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/device/DateTime.h"
#include "engine/device/Files.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/log/Guard.h"
#include "engine/runtime/RoutineTask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
Runtime* current = nullptr;
// Filled by static initialisers of engine systems; read by every runtime's constructor.
std::vector<void (*)(Runtime&)>& CreationHooks() {
  static std::vector<void (*)(Runtime&)> hooks;
  return hooks;
}
}  // namespace

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine::Runtime exists");
  return *current;
}
Runtime* Runtime::CurrentOrNull() { return current; }

std::vector<BuildEntry>& Runtime::buildList() { return *buildList_; }

Runtime::Runtime(RuntimeOptions options) {
  previous_ = current;
  current = this;
  buildList_ = std::make_unique<std::vector<BuildEntry>>();
  dataPath = options.dataPath.empty() ? DefaultUserDataFolder("HyperCasual") : options.dataPath;
  Files::SetDataPath(dataPath);
  prefs_ = options.prefsFile.empty() ? std::make_unique<PrefsStore>() : std::make_unique<PrefsStore>(options.prefsFile);
  prefs_->Load();
  PrefsStore::Install(prefs_.get());
  input_ = std::make_unique<InputState>();
  scripted_ = std::make_unique<ScriptedInput>();
  input_->SetSource(scripted_.get());
  InputState::Install(input_.get());
  random_ = std::make_unique<RandomSource>(static_cast<int>(options.seed));
  Random::SetSource(random_.get());

  templateStore = CreateObject<Scene>();
  templateStore->set_name("Templates");
  templateStore->templateStore_ = true;
  persistentScene = CreateObject<Scene>();
  persistentScene->set_name("DontDestroyOnLoad");
  persistentScene->persistent_ = true;
  persistentScene->loaded_ = true;
  // Like an editor's untitled scene: game code can create objects before any load.
  auto* initial = CreateObject<Scene>();
  initial->set_name("Untitled");
  initial->loaded_ = true;
  scenes.push_back(initial);
  activeScene = initial;
  for (auto* hook : CreationHooks()) hook(*this);
}

bool Runtime::AddCreationHook(void (*hook)(Runtime&)) {
  CreationHooks().push_back(hook);
  return true;
}

Runtime::~Runtime() {
  current = this;
  std::vector<Scene*> loaded = scenes;
  for (Scene* s : loaded) Lifecycle::UnloadSceneNow(s);
  if (persistentScene) {
    persistentScene->loaded_ = false;
    scenes.push_back(persistentScene);
    Lifecycle::UnloadSceneNow(persistentScene);
    persistentScene = nullptr;
  }
  // Pending routine waits hold references to their tasks.
  for (auto* list : {&waiting, &fixedWaiting, &endOfFrameWaiting}) {
    for (auto& e : *list) e.task->Release();
    list->clear();
  }
  delete templateStore;
  templateStore = nullptr;
  for (Object* a : assets) delete a;
  assets.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  if (InputState::Current() == input_.get()) InputState::Install(nullptr);
  Random::SetSource(nullptr);
  prefs_.reset();
  current = previous_;
}

int Runtime::AddStageHook(FrameStage stage, std::function<void()> hook, int priority) {
  int id = ++nextHookId_;
  auto& list = hooks_[stage];
  list.push_back({id, priority, std::move(hook)});
  std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.priority < b.priority; });
  return id;
}

void Runtime::RemoveStageHook(int id) {
  for (auto& [stage, list] : hooks_)
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }), list.end());
}

int Runtime::AddSceneHook(std::function<void(Scene*, bool)> hook) {
  int id = ++nextHookId_;
  sceneHooks_.emplace_back(id, std::move(hook));
  return id;
}

int Runtime::AddObjectSceneHook(std::function<void(GameObject*, Scene*, Scene*)> hook) {
  int id = ++nextHookId_;
  objectSceneHooks_.emplace_back(id, std::move(hook));
  return id;
}

void Runtime::RunStageHooks(FrameStage stage) {
  auto it = hooks_.find(stage);
  if (it == hooks_.end()) return;
  auto list = it->second;  // hooks may add or remove hooks
  for (auto& h : list) Guarded(nullptr, [&] { h.fn(); });
}

void Runtime::NotifySceneHook(Scene* s, bool created) {
  auto list = sceneHooks_;
  for (auto& hook : list) Guarded(nullptr, [&] { hook.second(s, created); });
}

void Runtime::NotifyObjectSceneHook(GameObject* go, Scene* from, Scene* to) {
  auto list = objectSceneHooks_;
  for (auto& hook : list) Guarded(nullptr, [&] { hook.second(go, from, to); });
}

// ---- the frame ----

void Runtime::Step(float dt) {
  if (quit_) return;
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  Runtime* outer = current;
  current = this;
  inFrame_ = true;

  if (pauseChangePending_) {
    pauseChangePending_ = false;
    paused = pauseValue_;
    std::vector<Component*> all;
    detail_ForEachWoken(all);
    for (Component* c : all) {
      Ref<Component> r(c);
      Guarded(c, [&] { c->OnApplicationPause(pauseValue_); });
    }
    if (pauseValue_) prefs_->Save();
  }

  // 1. Clocks.
  phase = Phase::Clocks;
  float scale = clock.timeScale;
  clock.unscaledDeltaTime = dt;
  clock.deltaTime = dt * scale;
  clock.unscaledTime += dt;
  clock.time += static_cast<double>(dt) * scale;
  clock.frameCount += 1;
  DateTimeAdvance(dt);

  // 2. Input.
  input_->BeginFrame(clock.frameCount, dt);

  // 3. Start flush.
  phase = Phase::StartFlush;
  StartFlush();

  // 4. Fixed steps.
  phase = Phase::Fixed;
  FixedSteps();

  // 5. Routines, then delayed calls.
  phase = Phase::Routines;
  RoutinePass();
  DelayedCallPass();

  // 6. Pointer events, Update, navigation.
  phase = Phase::Update;
  RunStageHooks(FrameStage::PointerEvents);
  UpdatePass(0);
  RunStageHooks(FrameStage::Navigation);

  // 7. Tweens, animators, inverse kinematics.
  RunStageHooks(FrameStage::Tweens);
  RunStageHooks(FrameStage::Animators);
  RunStageHooks(FrameStage::InverseKinematics);

  // 8. LateUpdate, particles, audio.
  phase = Phase::Late;
  UpdatePass(1);
  RunStageHooks(FrameStage::Particles);
  RunStageHooks(FrameStage::Audio);

  // 9. Rendering.
  phase = Phase::Render;
  RunStageHooks(FrameStage::Render);

  // 10. End of frame.
  phase = Phase::EndOfFrame;
  EndOfFramePass();

  // 11. Destructions, then scene loads.
  phase = Phase::Destroy;
  DestroyPass();
  ScenePass();

  phase = Phase::Idle;
  inFrame_ = false;
  current = outer ? outer : this;
  if (quitRequested) QuitNow();
}

void Runtime::StepFrames(int n, float dt) {
  for (int i = 0; i < n && !quit_; ++i) Step(dt);
}

void Runtime::StepSeconds(float seconds, float dt) {
  if (!(dt > 0)) return;
  double end = clock.unscaledTime + seconds - 1e-6;
  while (clock.unscaledTime < end && !quit_) Step(dt);
}

void Runtime::SetPaused(bool value) {
  pauseChangePending_ = true;
  pauseValue_ = value;
}

void Runtime::StartFlush() {
  if (startQueue.empty()) return;
  std::vector<Component*> queue;
  queue.swap(startQueue);
  std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) {
    if (!a || !b) return a && !b;
    return a->executionOrder() < b->executionOrder();
  });
  std::vector<Ref<Component>> refs;
  refs.reserve(queue.size());
  for (Component* c : queue)
    if (c) refs.emplace_back(c);
  for (Component* c : queue)
    if (c) c->inStartQueue_ = false;
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->started_ || c->destroyed_) continue;
    // A component disabled meanwhile starts when it is enabled again.
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Lifecycle::RefreshRunnable(c);
    Guarded(c, [&] { c->Start(); });
  }
}

void Runtime::CompactUpdateBuckets() {
  if (!updateListDirty) return;
  updateListDirty = false;
  for (auto& [order, list] : updateBuckets) {
    std::size_t n = 0;
    for (auto& e : list)
      if (e.behaviour) {
        e.behaviour->bucketIndex_ = n;
        list[n++] = e;
      }
    list.resize(n);
  }
}

void Runtime::UpdatePass(int which) {
  CompactUpdateBuckets();
  for (auto& [order, list] : updateBuckets) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].runnable) continue;
      Behaviour* b = list[i].behaviour;
      try {
        if (which == 0)
          b->Update();
        else if (which == 1)
          b->LateUpdate();
        else
          b->FixedUpdate();
      } catch (...) {
        Guarded(b, [] { throw; });
      }
    }
  }
}

void Runtime::FixedSteps() {
  if (clock.timeScale <= 0 || clock.fixedDeltaTime <= 0) return;
  double feed = std::min(static_cast<double>(clock.deltaTime), static_cast<double>(clock.maximumDeltaTime));
  clock.fixedAccumulator += feed;
  double frameTime = clock.time;
  const double eps = 1e-9;
  while (clock.fixedAccumulator + eps >= clock.fixedDeltaTime) {
    if (clock.fixedTime + clock.fixedDeltaTime > frameTime + 1e-6) {
      clock.fixedAccumulator = 0;
      break;
    }
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.fixedStepCount += 1;
    clock.inFixedStep = true;
    UpdatePass(2);
    RunStageHooks(FrameStage::PhysicsStep);
    // Routines waiting for the fixed step resume after its physics and contacts.
    std::vector<WaitEntry> list;
    list.swap(fixedWaiting);
    std::vector<WaitEntry> keep;
    for (auto& e : list) {
      RoutineTask* t = e.task;
      if (t->waitSeq != e.seq || !t->alive()) {
        t->Release();
        continue;
      }
      if (t->target <= static_cast<double>(clock.fixedStepCount)) {
        t->Resume();
        t->Release();
      } else {
        keep.push_back(e);
      }
    }
    keep.insert(keep.end(), fixedWaiting.begin(), fixedWaiting.end());
    fixedWaiting.swap(keep);
    clock.inFixedStep = false;
  }
}

void Runtime::RoutinePass() {
  // Entries are in the order their waits began; waits begun during this pass go to `waiting`
  // and cannot be over before the next frame.
  std::vector<WaitEntry>& processing = waitingSpare;
  processing.clear();
  processing.swap(waiting);
  std::vector<WaitEntry> keep;
  keep.reserve(processing.size());
  const int frame = clock.frameCount;
  for (std::size_t i = 0; i < processing.size(); ++i) {
    WaitEntry e = processing[i];
    RoutineTask* t = e.task;
    if (t->waitSeq != e.seq || !t->alive()) {
      t->Release();
      continue;
    }
    bool over = false;
    switch (t->waitKind) {
      case RoutineWait::Kind::Frames:
        over = frame >= t->target;
        break;
      case RoutineWait::Kind::ScaledSeconds:
        over = frame > t->waitFrame && clock.time + 1e-9 >= t->target;
        break;
      case RoutineWait::Kind::RealtimeSeconds:
        over = frame > t->waitFrame && clock.unscaledTime + 1e-9 >= t->target;
        break;
      case RoutineWait::Kind::Until:
      case RoutineWait::Kind::While: {
        if (frame <= t->waitFrame) break;
        bool value = false;
        Behaviour* owner = t->owner;
        if (!Guarded(owner, [&] { value = t->predicate ? t->predicate() : true; })) {
          t->Stop();
          t->Release();
          continue;
        }
        over = t->waitKind == RoutineWait::Kind::Until ? value : !value;
        break;
      }
      default:
        over = true;
        break;
    }
    if (over) {
      t->Resume();
      t->Release();
    } else {
      keep.push_back(e);
    }
  }
  keep.insert(keep.end(), waiting.begin(), waiting.end());
  waiting.swap(keep);
  processing.clear();  // references were handed over or released above
}

void Runtime::DelayedCallPass() {
  if (delayedCalls.empty()) return;
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> rest;
  for (auto& d : delayedCalls) {
    if (clock.frameCount > d.frameStarted && clock.time + 1e-9 >= d.due)
      due.push_back(d);
    else
      rest.push_back(d);
  }
  delayedCalls.swap(rest);
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.seq < b.seq;
  });
  for (auto& d : due) {
    Behaviour* b = d.target.get();
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    Guarded(b, [&] {
      ReflectResult r = TypeRegistry::InvokeMethod(b, d.method);
      if (!r) Log::Error("Trying to Invoke method: " + b->name() + "." + d.method + " couldn't be called.", b);
    });
  }
}

void Runtime::EndOfFramePass() {
  if (endOfFrameWaiting.empty()) return;
  std::vector<WaitEntry> list;
  list.swap(endOfFrameWaiting);
  std::vector<WaitEntry> keep;
  for (auto& e : list) {
    RoutineTask* t = e.task;
    if (t->waitSeq != e.seq || !t->alive()) {
      t->Release();
      continue;
    }
    if (t->target <= clock.frameCount) {
      t->Resume();
      t->Release();
    } else {
      keep.push_back(e);
    }
  }
  keep.insert(keep.end(), endOfFrameWaiting.begin(), endOfFrameWaiting.end());
  endOfFrameWaiting.swap(keep);
}

void Runtime::DestroyPass() {
  // Destructions requested while this pass runs are carried out in it too.
  for (;;) {
    std::vector<PendingDestroy> due, rest;
    for (auto& p : pendingDestroys) {
      if (!p.object) continue;
      if (clock.time + 1e-9 >= p.due)
        due.push_back(p);
      else
        rest.push_back(p);
    }
    pendingDestroys.swap(rest);
    if (due.empty()) break;
    for (auto& p : due) {
      Object* o = p.object.get();
      if (!o) continue;
      DestroyNow(o);
    }
  }
  for (Scene* s : scenes) s->Compact();
  if (persistentScene) persistentScene->Compact();
  templateStore->Compact();
}

void Runtime::ScenePass() {
  if (pendingLoad >= 0) {
    int index = pendingLoad;
    pendingLoad = -1;
    SceneManager::LoadSceneImmediate(index);
  }
  if (asyncLoads.empty()) return;
  auto ops = asyncLoads;
  for (auto& op : ops) {
    if (op->framesLeft_ > 0) {
      --op->framesLeft_;
      op->progress_ = 0.9f;
      continue;
    }
    if (!op->allowSceneActivation) {
      op->progress_ = 0.9f;
      continue;
    }
    asyncLoads.erase(std::find(asyncLoads.begin(), asyncLoads.end(), op));
    SceneManager::LoadSceneImmediate(op->index_);
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) Guarded(nullptr, [&] { op->completed(*op); });
  }
}

void Runtime::QuitNow() {
  if (quit_) return;
  Runtime* outer = current;
  current = this;
  std::vector<Component*> all;
  detail_ForEachWoken(all);
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& r : refs)
    if (Component* c = r.get()) Guarded(c, [&] { c->OnApplicationQuit(); });
  std::vector<Scene*> loaded = scenes;
  for (Scene* s : loaded) Lifecycle::UnloadSceneNow(s);
  if (persistentScene) {
    Scene* p = persistentScene;
    persistentScene = nullptr;
    scenes.push_back(p);
    Lifecycle::UnloadSceneNow(p);
  }
  prefs_->Save();
  quit_ = true;
  current = outer;
}

}  // namespace engine

namespace engine {

void Runtime::detail_ForEachWoken(std::vector<Component*>& out) {
  std::vector<Scene*> order = scenes;
  if (persistentScene) order.push_back(persistentScene);
  for (Scene* s : order)
    for (GameObject* go : s->objects_)
      if (go && !go->destroyed_)
        for (Component* c : go->components_)
          if (c->awoken_ && !c->destroyed_) out.push_back(c);
}

void Runtime::DateTimeAdvance(float dt) { DateTime::AdvanceClock(dt); }

void Runtime::DestroyNow(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return Lifecycle::DestroyObjectNow(go);
  if (auto* c = dynamic_cast<Component*>(o)) return Lifecycle::DestroyComponentNow(c);
  if (dynamic_cast<Scene*>(o)) return;
  auto it = std::find(assets.begin(), assets.end(), o);
  if (it != assets.end()) {
    assets.erase(it);
    delete o;
  }
}

}  // namespace engine
