// Kernel-internal: the frame state a runtime shares with the object, scene, reflection and
// data sources, and the frame passes that work on it. Only kernel sources include this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/KernelAssert.h"
#include "engine/object/PassMembers.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class RoutineTask;

/// Clocks, scene lists, queues and per-frame lists of one runtime.
struct FrameState {
  /// The frame state of `rt`.
  static FrameState& Of(Runtime& rt) { return *rt.frame_; }
  /// The frame state of the current runtime; throws like `Runtime::Current` when none exists.
  static FrameState& Current() { return Of(Runtime::Current()); }
  /// The current runtime's frame state, null when no runtime exists.
  static FrameState* CurrentOrNull() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->frame_.get() : nullptr;
  }

  explicit FrameState(Runtime& owner) : runtime(owner) {}

  /// The runtime that owns this state.
  Runtime& runtime;

  struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    std::uint64_t fixedStepCount = 0;
    double fixedAccumulator = 0;
  } clock;

  /// Stage of the frame in progress (used by waits to know when they began).
  enum class Phase { Idle, Clocks, StartFlush, Fixed, Routines, Update, Late, Render, EndOfFrame, Destroy };
  Phase phase = Phase::Idle;

  std::vector<Scene*> scenes;  // loaded, load order; persistent scene kept separately
  Scene* persistentScene = nullptr;
  Scene* templateStore = nullptr;
  Scene* activeScene = nullptr;
  Scene* tearingDown = nullptr;
  std::vector<BuildEntry> buildList;
  int pendingLoad = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
  std::function<bool(const std::string&, Scene*)> sceneFileLoader;
  std::vector<std::function<void(Scene*)>> sceneLoadedListeners;

  /// Creation serials of objects and components (ties of the execution order break by them).
  std::uint64_t NextSeq() { return ++seq; }
  std::uint64_t seq = 0;
  bool isPlaying = true;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quitRequested = false;
  bool paused = false;
  std::filesystem::path dataPath;

  // Behaviours that run per frame, by execution order, then creation.
  struct UpdateEntry {
    Behaviour* behaviour;
    /// Mirrors the behaviour's runnable state, so the passes read one contiguous list.
    bool runnable;
  };
  std::map<int, std::vector<UpdateEntry>> updateBuckets;
  bool updateListDirty = false;
  /// Components waiting for the start flush; slots of components that left are null.
  std::vector<Component*> startQueue;

  /// One pass's members (see PassMembers); slots of members that left are null until compacted.
  struct PassList {
    std::vector<Component*> members;
    std::size_t holes = 0;
  };
  PassList passes[PassMembers::kMaxPasses];
  /// A member's place in search order.
  struct PassKey {
    std::size_t scene, object, index;
    Component* component;
    bool operator<(const PassKey& o) const {
      if (scene != o.scene) return scene < o.scene;
      if (object != o.object) return object < o.object;
      return index < o.index;
    }
  };
  std::vector<PassKey> passScratch;
  /// Reusable lists of the lifecycle (activation walks), owned here so they go with the runtime.
  std::shared_ptr<void> lifecycleScratch;

  struct PendingDestroy {
    Ref<Object> object;
    double due;
    int frameRequested;
  };
  std::vector<PendingDestroy> pendingDestroys;
  std::vector<Object*> assets;  // owned objects outside scenes (meshes, materials, assets)

  struct WaitEntry {
    RoutineTask* task;
    std::uint64_t seq;
  };
  std::vector<WaitEntry> waiting, waitingSpare, fixedWaiting, endOfFrameWaiting;
  std::uint64_t routineSeq = 0;

  struct DelayedCall {
    Ref<Behaviour> target;
    std::string method;
    double due;
    int frameStarted;
    std::uint64_t seq;
  };
  std::vector<DelayedCall> delayedCalls;

  /// Runs the hooks engine systems added at a stage.
  void RunStageHooks(FrameStage stage) { runtime.RunStageHooks(stage); }
  void NotifySceneHook(Scene* s, bool created) { runtime.NotifySceneHook(s, created); }
  void NotifyObjectSceneHook(GameObject* go, Scene* from, Scene* to) {
    runtime.NotifyObjectSceneHook(go, from, to);
  }
  /// Destroys one object now, whatever its kind.
  void DestroyNow(Object* o);

  // The passes of the frame, in the order `Runtime::Step` runs them.
  void FixedSteps();
  void RoutinePass();
  void DelayedCallPass();
  void UpdatePass(int which);
  void EndOfFramePass();
  void DestroyPass();
  void ScenePass();
};

/// The process-wide services that static calls reach (`Runtime::Current`, `Input`, `Prefs`,
/// `Random`, `Files`). A runtime installs its own while it is the innermost one and gives back
/// exactly the context it found when it goes.
struct RuntimeContext {
  Runtime* runtime = nullptr;
  InputState* input = nullptr;
  PrefsStore* prefs = nullptr;
  RandomSource* random = nullptr;
  std::filesystem::path dataPath;

  /// What is installed now.
  static RuntimeContext Installed();
  /// Installs every member (null ones return to the process defaults).
  void Install() const;
};

}  // namespace engine
