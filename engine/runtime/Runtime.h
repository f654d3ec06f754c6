// The runtime: one game world with its clocks, scenes, templates, routines, delayed
// calls and per-runtime services, stepped one frame at a time by `Step`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Scene;
class AsyncOperation;
class PrefsStore;
class InputState;
class ScriptedInput;
class RandomSource;
struct FrameState;
struct RuntimeContext;

/// Base of per-runtime services: singletons, caches and registries that must not outlive a runtime.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
};

/// Points of the frame where engine systems plug in their work.
enum class FrameStage {
  /// Each fixed step, after `FixedUpdate`: physics worlds step and dispatch contacts.
  PhysicsStep,
  /// Step 5, after the routines resumed: results of earlier requests (the SDK stand-ins).
  Routines,
  /// Step 6, before `Update`: the event system's pointer pass and collider mouse events.
  PointerEvents,
  /// Step 6, after `Update`: navigation agents move.
  Navigation,
  /// Step 7: tweens, then animators, then inverse kinematics.
  Tweens,
  Animators,
  InverseKinematics,
  /// Step 8, after `LateUpdate`: particle systems and audio.
  Particles,
  Audio,
  /// Step 9: visibility, image effects, immediate-mode display, gizmos.
  Render,
};

/// How a runtime is built.
struct RuntimeOptions {
  /// Seed of the shared random generator.
  std::uint64_t seed = 12345;
  /// Preferences file; empty keeps the store in memory only.
  std::filesystem::path prefsFile;
  /// Folder `Application::dataPath()` answers; empty uses the user's data folder.
  std::filesystem::path dataPath;
};

/// One game world. Everything runs on the thread that calls `Step`.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  /// Tears the scenes down (OnDisable, OnDestroy) without the quit sequence.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime game code runs in; throws `std::logic_error` when none exists.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  /// One frame of `dt` seconds of unscaled time.
  void Step(float dt);
  /// `n` frames of `dt` each.
  void StepFrames(int n, float dt = 1.0f / 60.0f);
  /// Frames of `dt` until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
  /// Raises `OnApplicationPause(paused)` before the next frame; saves preferences after a pause.
  void SetPaused(bool paused);
  /// Runs the quit sequence now: OnApplicationQuit, teardown, preferences saved.
  void QuitNow();
  /// True once the quit sequence ran.
  bool hasQuit() const { return quit_; }
  /// True while `Step` runs.
  bool inFrame() const { return inFrame_; }

  /// The per-runtime service of type `T`, created on first use.
  template <class T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto owned = std::make_unique<T>();
      T* raw = owned.get();
      serviceOrder_.push_back(key);
      services_.emplace(key, std::move(owned));
      return *raw;
    }
    return static_cast<T&>(*it->second);
  }
  /// The service if it already exists.
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  /// Adds work at a frame stage; returns an id for `RemoveStageHook`. Hooks of a stage run by priority, then age.
  int AddStageHook(FrameStage stage, std::function<void()> hook, int priority = 0);
  void RemoveStageHook(int id);
  /// Called for every scene created (loaded or made at run time) and before one is unloaded.
  int AddSceneHook(std::function<void(Scene*, bool created)> hook);
  /// Called when a root object moves to another scene.
  int AddObjectSceneHook(std::function<void(GameObject*, Scene* from, Scene* to)> hook);
  /// Registers, at static initialisation, work every new runtime does at the end of its construction:
  /// systems that must run without any component (the immediate-mode display) create their services there.
  static bool AddCreationHook(void (*hook)(Runtime&));

  PrefsStore& prefs() { return *prefs_; }
  InputState& input() { return *input_; }
  /// The scripted input feed attached by default in headless runs.
  ScriptedInput& scriptedInput() { return *scripted_; }
  RandomSource& random() { return *random_; }

  /// Scaled seconds of the frame in progress (or the last one).
  float deltaTime() const;
  /// Unscaled seconds of the frame in progress (or the last one).
  float unscaledDeltaTime() const;
  /// Unscaled seconds since the runtime began (simulated in headless runs).
  double unscaledTime() const;
  /// Frames begun so far.
  int frameCount() const;
  /// Scaled seconds of one fixed step.
  float fixedDeltaTime() const;
  /// Scaled time fed to the fixed-step loop and not yet stepped (what interpolation blends by).
  double pendingFixedTime() const;
  /// Loaded scenes in load order, without the persistent scene.
  const std::vector<Scene*>& loadedScenes() const;
  /// The scene objects marked `DontDestroyOnLoad` live in (null once torn down).
  Scene* persistentScene() const;

 private:
  friend struct FrameState;

  void RunStageHooks(FrameStage stage);
  void NotifySceneHook(Scene* s, bool created);
  void NotifyObjectSceneHook(GameObject* go, Scene* from, Scene* to);

  // First member, so it goes last: the other members' teardown may still read it.
  std::unique_ptr<FrameState> frame_;

  struct Hook {
    int id;
    int priority;
    std::function<void()> fn;
  };
  std::map<FrameStage, std::vector<Hook>> hooks_;
  std::vector<std::pair<int, std::function<void(Scene*, bool)>>> sceneHooks_;
  std::vector<std::pair<int, std::function<void(GameObject*, Scene*, Scene*)>>> objectSceneHooks_;
  int nextHookId_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services_;
  std::vector<std::type_index> serviceOrder_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<ScriptedInput> scripted_;
  std::unique_ptr<RandomSource> random_;
  /// The context installed when this runtime was made; installed again when it goes.
  std::unique_ptr<RuntimeContext> outer_;
  bool inFrame_ = false;
  bool quit_ = false;
  bool pauseChangePending_ = false;
  bool pauseValue_ = false;
};

}  // namespace engine
