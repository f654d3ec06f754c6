// The frame loop and the per-runtime state.
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/device/DateTime.h"
#include "engine/device/Files.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/RoutineTask.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// Steps game worlds frame by frame and keeps track of which world the engine's globals point at. A
// runtime's context (itself, input, prefs, random source, data path) is installed at construction
// and again around each frame or quit, and the previous one comes back afterwards. Step advances
// the clocks first, then runs the FrameState passes and stage hooks in a fixed order, with
// destructions and scene loads last so they don't disturb the earlier passes. The passes share the
// clock and the wait lists, whose entries each hold one reference to a RoutineTask that has to be
// released or carried over.
Runtime* current = nullptr;
// Every live runtime, oldest first; the last one's context is the installed one.
std::vector<Runtime*>& LiveRuntimes() {
  static std::vector<Runtime*> live;
  return live;
}
// Filled by static initialisers of engine systems; read by every runtime's constructor.
std::vector<void (*)(Runtime&)>& CreationHooks() {
  // A function-local static is built on first call, so static initialisers in other source files
  // can register hooks whatever order those files are initialised in.
  static std::vector<void (*)(Runtime&)> hooks;
  return hooks;
}
}  // namespace

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine::Runtime exists");
  return *current;
}
Runtime* Runtime::CurrentOrNull() { return current; }

RuntimeContext RuntimeContext::Installed() {
  RuntimeContext c;
  c.runtime = current;
  c.input = InputState::Current();
  // The previous store is read by installing null and taking the returned pointer, so the next
  // line has to put it back at once.
  c.prefs = PrefsStore::Install(nullptr);
  PrefsStore::Install(c.prefs);
  c.random = &Random::source();
  c.dataPath = Files::dataPath();
  return c;
}

// The context holds plain pointers and owns none of them, so it may be installed only while the
// objects it names are alive.
void RuntimeContext::Install() const {
  current = runtime;
  InputState::Install(input);
  PrefsStore::Install(prefs);
  Random::SetSource(random);
  Files::SetDataPath(dataPath);
}

namespace {
// This runtime's own context.
RuntimeContext ContextOf(Runtime& rt) {
  return {&rt, &rt.input(), &rt.prefs(), &rt.random(), FrameState::Of(rt).dataPath};
}

// Installs a runtime's context for a frame or the quit sequence and gives the previous one back
// after it; with no runtime installed before, this one stays installed.
class ActiveScope {
 public:
  explicit ActiveScope(Runtime& rt) {
    // When this runtime is already current, saved_ stays null and the destructor does nothing, so
    // nested scopes for one runtime (a quit inside a step, say) leave the context alone.
    if (current == &rt) return;
    saved_ = std::make_unique<RuntimeContext>(RuntimeContext::Installed());
    ContextOf(rt).Install();
  }
  ~ActiveScope() {
    if (saved_ && saved_->runtime) saved_->Install();
  }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

 private:
  std::unique_ptr<RuntimeContext> saved_;
};
}  // namespace

// The snapshot in outer_ is taken in the initialiser list, before the body installs this runtime's
// context; taken later, it would record this runtime itself and the destructor would have nothing
// older to give back.
Runtime::Runtime(RuntimeOptions options)
    : frame_(std::make_unique<FrameState>(*this)),
      outer_(std::make_unique<RuntimeContext>(RuntimeContext::Installed())) {
  LiveRuntimes().push_back(this);
  FrameState& f = *frame_;
  f.dataPath = options.dataPath.empty() ? DefaultUserDataFolder("HyperCasual") : options.dataPath;
  prefs_ = options.prefsFile.empty() ? std::make_unique<PrefsStore>()
                                     : std::make_unique<PrefsStore>(options.prefsFile);
  input_ = std::make_unique<InputState>();
  scripted_ = std::make_unique<ScriptedInput>();
  input_->SetSource(scripted_.get());
  // The 64-bit seed is narrowed to int, so with a 32-bit int the seeds 1 and 4294967297 give the
  // same generator.
  random_ = std::make_unique<RandomSource>(static_cast<int>(options.seed));
  // Installed before prefs load, scenes are created and hooks run, so code reached from those
  // steps finds this runtime through the globals.
  ContextOf(*this).Install();
  prefs_->Load();

  Lifecycle::CreateRuntimeScenes(f);
  for (auto* hook : CreationHooks()) hook(*this);
}

// Returns true so that a namespace-scope bool can be initialised by the call, which registers the
// hook before main.
bool Runtime::AddCreationHook(void (*hook)(Runtime&)) {
  CreationHooks().push_back(hook);
  return true;
}

Runtime::~Runtime() {
  auto& live = LiveRuntimes();
  auto self = std::find(live.begin(), live.end(), this);
  HC_KERNEL_ASSERT(self != live.end());
  // With runtimes A, B and C made in that order, destroying C reinstalls B's context. Destroying B
  // first instead passes B's outer_ (A's context) to C, so C later gives back A's context and not
  // the dead B's.
  const bool innermost = self + 1 == live.end();
  // Out of order: the runtime made after this one inherits the context this one would give back,
  // and the installed context (a newer runtime's) stays as it is once the teardown is over.
  std::unique_ptr<RuntimeContext> restore;
  if (innermost) {
    restore = std::move(outer_);
  } else {
    Log::Warning(
        "A runtime was destroyed while a runtime made after it still exists; the context "
        "it found at its creation goes back when that newer runtime is destroyed.");
    (*(self + 1))->outer_ = std::move(outer_);
    restore = std::make_unique<RuntimeContext>(RuntimeContext::Installed());
  }
  live.erase(self);
  // The teardown's callbacks run in this runtime's own context.
  ContextOf(*this).Install();
  // Scenes go first, while assets, services and prefs still exist for the OnDisable and OnDestroy
  // callbacks to use.
  Lifecycle::UnloadAllScenes(*frame_, false);
  // Pending routine waits hold references to their tasks.
  for (auto* list : {&frame_->waiting, &frame_->fixedWaiting, &frame_->endOfFrameWaiting}) {
    for (auto& e : *list) e.task->Release();
    list->clear();
  }
  delete frame_->templateStore;
  frame_->templateStore = nullptr;
  for (Object* a : frame_->assets) delete a;
  frame_->assets.clear();
  // Services are erased newest first, so one that created or fetched another during its own later
  // construction goes before the older one.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  // The other context is installed before prefs_ is freed, so the installed store pointer no
  // longer refers to it.
  restore->Install();
  prefs_.reset();
}

int Runtime::AddStageHook(FrameStage stage, std::function<void()> hook, int priority) {
  // One counter numbers stage, scene and object-scene hooks, so an id is unique across the three
  // lists within a runtime.
  int id = ++nextHookId_;
  auto& list = hooks_[stage];
  list.push_back({id, priority, std::move(hook)});
  // Sorting on each insert keeps the list ready to run, lower priority first. The sort has to be
  // stable: with priorities 0, 5 and then another 0, the two zeros keep the order they were added
  // in.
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
  // Because the pass runs on this copy, a hook removed during the stage still runs once more, and
  // one added waits until the stage next runs.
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

float Runtime::deltaTime() const { return frame_->clock.deltaTime; }
float Runtime::unscaledDeltaTime() const { return frame_->clock.unscaledDeltaTime; }
double Runtime::unscaledTime() const { return frame_->clock.unscaledTime; }
int Runtime::frameCount() const { return frame_->clock.frameCount; }
float Runtime::fixedDeltaTime() const { return frame_->clock.fixedDeltaTime; }
double Runtime::pendingFixedTime() const { return frame_->clock.fixedAccumulator; }
const std::vector<Scene*>& Runtime::loadedScenes() const { return frame_->scenes; }
Scene* Runtime::persistentScene() const { return frame_->persistentScene; }

// ---- the frame ----

void Runtime::Step(float dt) {
  if (quit_) return;
  // Negative, NaN and infinite values become 0. The frame still runs in full and frameCount still
  // rises; only time stands still.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  FrameState& f = *frame_;
  {
    ActiveScope scope(*this);
    inFrame_ = true;

    if (pauseChangePending_) {
      // Cleared before the callbacks. Since SetPaused keeps just the last value, pausing and
      // unpausing between two frames delivers a single call with false.
      pauseChangePending_ = false;
      f.paused = pauseValue_;
      std::vector<Component*> all;
      Lifecycle::CollectWoken(f, all);
      for (Component* c : all) {
        Ref<Component> r(c);
        Guarded(c, [&] { c->OnApplicationPause(pauseValue_); });
      }
      if (pauseValue_) prefs_->Save();
    }

    using Phase = FrameState::Phase;
    auto& clock = f.clock;
    // 1. Clocks.
    f.phase = Phase::Clocks;
    // Read once, so deltaTime and time use the same scale even if a callback changes timeScale
    // later in the frame. With dt 0.02 and scale 0.5, scaled time gains 0.01 and unscaled time
    // 0.02.
    float scale = clock.timeScale;
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * scale;
    clock.unscaledTime += dt;
    clock.time += static_cast<double>(dt) * scale;
    clock.frameCount += 1;
    DateTime::AdvanceClock(dt);

    // 2. Input.
    input_->BeginFrame(clock.frameCount, dt);

    // 3. Start flush.
    f.phase = Phase::StartFlush;
    Lifecycle::StartFlush(f);

    // 4. Fixed steps.
    f.phase = Phase::Fixed;
    f.FixedSteps();

    // 5. Routines, then delayed calls.
    f.phase = Phase::Routines;
    f.RoutinePass();
    RunStageHooks(FrameStage::Routines);
    f.DelayedCallPass();

    // 6. Pointer events, Update, navigation.
    f.phase = Phase::Update;
    RunStageHooks(FrameStage::PointerEvents);
    f.UpdatePass(0);
    RunStageHooks(FrameStage::Navigation);

    // 7. Tweens, animators, inverse kinematics.
    RunStageHooks(FrameStage::Tweens);
    RunStageHooks(FrameStage::Animators);
    RunStageHooks(FrameStage::InverseKinematics);

    // 8. LateUpdate, particles, audio.
    f.phase = Phase::Late;
    f.UpdatePass(1);
    RunStageHooks(FrameStage::Particles);
    RunStageHooks(FrameStage::Audio);

    // 9. Rendering.
    f.phase = Phase::Render;
    RunStageHooks(FrameStage::Render);

    // 10. End of frame.
    f.phase = Phase::EndOfFrame;
    f.EndOfFramePass();

    // 11. Destructions, then scene loads.
    f.phase = Phase::Destroy;
    f.DestroyPass();
    f.ScenePass();

    f.phase = Phase::Idle;
    inFrame_ = false;
  }
  // Runs after the block has closed, so the frame is complete, inFrame_ is false and the previous
  // context is back before QuitNow installs this one again.
  if (f.quitRequested) QuitNow();
}

void Runtime::StepFrames(int n, float dt) {
  for (int i = 0; i < n && !quit_; ++i) Step(dt);
}

void Runtime::StepSeconds(float seconds, float dt) {
  // A step of zero or less, or NaN, would never bring the clock to the end time, so the loop below
  // would not finish.
  if (!(dt > 0)) return;
  const auto& clock = frame_->clock;
  // The small tolerance absorbs rounding. Fifty float steps of 0.02 add up to slightly less than
  // 1, and without it one second would take 51 frames.
  double end = clock.unscaledTime + seconds - 1e-6;
  while (clock.unscaledTime < end && !quit_) Step(dt);
}

void Runtime::SetPaused(bool value) {
  pauseChangePending_ = true;
  pauseValue_ = value;
}

void FrameState::UpdatePass(int which) {
  Lifecycle::CompactUpdateBuckets(*this);
  for (auto& [order, list] : updateBuckets) {
    // The size is read on each turn, so an entry appended to this list by a callback is still
    // visited in the same pass.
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
        // Rethrows the caught exception inside Guarded, so it is handled there with the behaviour
        // as context and the loop goes on to the next entry.
        Guarded(b, [] { throw; });
      }
    }
  }
}

void FrameState::FixedSteps() {
  if (clock.timeScale <= 0 || clock.fixedDeltaTime <= 0) return;
  // Caps the catch-up after a slow frame: with a maximum of 0.1 and a fixed step of 0.02, a 0.5
  // second frame feeds 0.1, about five steps.
  double feed = std::min(static_cast<double>(clock.deltaTime), static_cast<double>(clock.maximumDeltaTime));
  clock.fixedAccumulator += feed;
  double frameTime = clock.time;
  const double eps = 1e-9;
  while (clock.fixedAccumulator + eps >= clock.fixedDeltaTime) {
    // Fixed time may not overtake the frame's scaled time. If the next step would, the rest of the
    // accumulator is dropped, not kept for later frames.
    if (clock.fixedTime + clock.fixedDeltaTime > frameTime + 1e-6) {
      clock.fixedAccumulator = 0;
      break;
    }
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.fixedStepCount += 1;
    // Stays set through FixedUpdate, physics and the resumed routines, so Time answers with
    // fixed-step values in all of them.
    clock.inFixedStep = true;
    UpdatePass(2);
    RunStageHooks(FrameStage::PhysicsStep);
    // Routines waiting for the fixed step resume after its physics and contacts.
    std::vector<FrameState::WaitEntry> list;
    // Emptying the shared list first means a routine that waits again while resuming lands in
    // fixedWaiting and is not looked at until the next step.
    list.swap(fixedWaiting);
    std::vector<FrameState::WaitEntry> keep;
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

void FrameState::RoutinePass() {
  // Entries are in the order their waits began; waits begun during this pass go to `waiting`
  // and cannot be over before the next frame.
  std::vector<FrameState::WaitEntry>& processing = waitingSpare;
  processing.clear();
  processing.swap(waiting);
  std::vector<FrameState::WaitEntry> keep;
  keep.reserve(processing.size());
  const int frame = clock.frameCount;
  for (std::size_t i = 0; i < processing.size(); ++i) {
    WaitEntry e = processing[i];
    RoutineTask* t = e.task;
    // The task has begun another wait or has ended, so this entry only gives back its reference.
    // Each entry is either released once or moved to keep.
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
        // The frame test makes even a wait of 0 seconds begun in frame 7 last until frame 8; the
        // 1e-9 forgives rounding in the summed clock.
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
        // If the guarded call reports failure the routine is stopped, so a failing predicate is
        // not polled again.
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
      // Resume comes before Release because the entry's reference may be the last one, and
      // releasing it first could delete the task.
      t->Resume();
      t->Release();
    } else {
      keep.push_back(e);
    }
  }
  // Older waits go ahead of those begun in this pass, which preserves the order the waits started
  // in.
  keep.insert(keep.end(), waiting.begin(), waiting.end());
  waiting.swap(keep);
  processing.clear();  // references were handed over or released above
}

void FrameState::DelayedCallPass() {
  if (delayedCalls.empty()) return;
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> rest;
  for (auto& d : delayedCalls) {
    // A call queued in frame 10 runs in frame 11 at the earliest, even with no delay.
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
    // A call whose target is gone or inactive is dropped, not postponed, as it has already left
    // delayedCalls.
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    Guarded(b, [&] {
      ReflectResult r = TypeRegistry::InvokeMethod(b, d.method);
      if (!r) Log::Error("Trying to Invoke method: " + b->name() + "." + d.method + " couldn't be called.", b);
    });
  }
}

void FrameState::EndOfFramePass() {
  if (endOfFrameWaiting.empty()) return;
  std::vector<FrameState::WaitEntry> list;
  // A routine that waits for the end of frame again while resuming here joins the emptied list and
  // is seen in the next frame's pass.
  list.swap(endOfFrameWaiting);
  std::vector<FrameState::WaitEntry> keep;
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

void FrameState::DestroyPass() {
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
    // Swapped before anything is destroyed, so requests made by destruction callbacks enter the
    // live list and the next round picks them up. The loop ends once a round finds nothing due.
    pendingDestroys.swap(rest);
    if (due.empty()) break;
    for (auto& p : due) {
      Object* o = p.object.get();
      // Destroying an earlier object of this batch can take a later one with it, such as a
      // component of a destroyed game object.
      if (!o) continue;
      DestroyNow(o);
    }
  }
  Lifecycle::CompactScenes(*this);
}

void FrameState::ScenePass() {
  if (pendingLoad >= 0) {
    int index = pendingLoad;
    // Cleared before loading, so a load requested by the new scene's own code is kept for the next
    // frame.
    pendingLoad = -1;
    SceneManager::LoadSceneImmediate(index);
  }
  if (asyncLoads.empty()) return;
  auto ops = asyncLoads;
  for (auto& op : ops) {
    // With framesLeft_ at 2, two passes count down and the third loads, provided activation is
    // allowed; until then progress rests at 0.9.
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
  ActiveScope scope(*this);
  std::vector<Component*> all;
  Lifecycle::CollectWoken(*frame_, all);
  // References to all components are taken before the first callback, so one destroyed by an
  // earlier OnApplicationQuit reads as null and is skipped.
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& r : refs)
    if (Component* c = r.get()) Guarded(c, [&] { c->OnApplicationQuit(); });
  Lifecycle::UnloadAllScenes(*frame_, true);
  // Saved after the teardown so that preferences written in OnDestroy are stored too.
  prefs_->Save();
  quit_ = true;
}

}  // namespace engine

namespace engine {

void FrameState::DestroyNow(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return Lifecycle::DestroyObjectNow(go);
  if (auto* c = dynamic_cast<Component*>(o)) return Lifecycle::DestroyComponentNow(c);
  if (dynamic_cast<Scene*>(o)) return;
  // Only objects listed in assets are owned here and deleted; a scene or an unlisted object is
  // left untouched.
  auto it = std::find(assets.begin(), assets.end(), o);
  if (it != assets.end()) {
    assets.erase(it);
    delete o;
  }
}

}  // namespace engine
