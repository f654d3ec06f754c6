// The build list and scene loading: by index or name, at the end of the frame or
// asynchronously; run-time scenes and the persistent scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class GameObject;
struct FrameState;

/// One entry of the build list: a scene built by code or read from a data file.
struct BuildEntry {
  /// Scene name.
  std::string name;
  /// Builds the scene's objects into the (already active) new scene; empty for data scenes.
  std::function<void()> builder;
  /// Data file under content/ (used when `builder` is empty).
  std::string file;
};

/// A scene load in progress.
class AsyncOperation {
 public:
  /// 0 to 0.9 while loading, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false the load stops at 0.9 and the scene is not activated.
  bool allowSceneActivation = true;
  /// Called once when the operation completes.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend struct FrameState;
  friend class SceneManager;
  int index_ = -1;
  int framesLeft_ = 1;
  float progress_ = 0;
  bool done_ = false;
};

/// Scene loading and the build list of the current runtime.
class SceneManager {
 public:
  /// Replaces the build list.
  static void SetBuildList(std::vector<BuildEntry> entries);
  static const std::vector<BuildEntry>& buildList();
  /// Index of a build-list name, −1 when unknown.
  static int BuildIndexOf(const std::string& name);

  /// Replaces the loaded scenes with build entry `index` at the end of this frame; unknown index: error.
  static void LoadScene(int index);
  static void LoadScene(const std::string& name);
  /// Loads now (outside a frame: tests and program start).
  static void LoadSceneImmediate(int index);
  /// Starts an asynchronous load completing in a later frame; null (error) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  /// The scene new objects go to.
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  /// Loaded scenes in load order, the persistent scene last when it holds objects.
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);
  /// An empty scene created at run time (with its own physics world).
  static Scene* CreateScene(const std::string& name);
  /// Moves a root object (and its subtree) into another loaded scene.
  static void MoveGameObjectToScene(GameObject* go, Scene* scene);
  /// Unloads a scene now (its objects get OnDisable and OnDestroy).
  static void UnloadScene(Scene* scene);

  /// Installs the function that fills a scene from a data file (set by the data layer).
  static void SetSceneFileLoader(std::function<bool(const std::string& file, Scene* into)> loader);
  /// Called after each scene load with the scene (listeners added in code).
  static void AddSceneLoadedListener(std::function<void(Scene*)> listener);
};

/// Moves the object's root into the scene that is never unloaded (warning when not a root).
void DontDestroyOnLoad(Object* object);

}  // namespace engine
