// Scene loading by index or name, asynchronous loads, run-time scenes, the persistent scene.
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"

namespace engine {

// Works on the frame state of the current runtime, which holds the build list, the loaded scenes,
// the queued loads and the listeners. LoadScene and LoadSceneAsync only record a request, while
// LoadSceneImmediate unloads the listed scenes, builds the new one and then wakes its objects.
// Moving an object to another scene takes the root off the old list, moves its subtree, and adds
// the root to the new list. An unknown index or name is logged and changes nothing.
void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
  FrameState::Current().buildList = std::move(entries);
}
const std::vector<BuildEntry>& SceneManager::buildList() { return FrameState::Current().buildList; }

// The match is exact; when two entries share a name the first one wins, and −1 means there is
// none.
int SceneManager::BuildIndexOf(const std::string& name) {
  auto& list = buildList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
bool ValidIndex(int index) {
  return index >= 0 && index < static_cast<int>(SceneManager::buildList().size());
}

void ReportUnknown(const std::string& what) {
  Log::Error(
      "Scene '" + what +
      "' couldn't be loaded because it has not been added to the build list or the index is out of range.");
}
}  // namespace

void SceneManager::LoadScene(int index) {
  if (!ValidIndex(index)) return ReportUnknown(std::to_string(index));
  // There is a single slot, so a second request made before the load happens replaces the first.
  FrameState::Current().pendingLoad = index;
}

void SceneManager::LoadScene(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) return ReportUnknown(name);
  LoadScene(index);
}

void SceneManager::LoadSceneImmediate(int index) {
  if (!ValidIndex(index)) return ReportUnknown(std::to_string(index));
  FrameState& rt = FrameState::Current();
  // Out of searches first, then torn down in load order.
  Lifecycle::UnloadListedScenes(rt, std::vector<Scene*>(rt.scenes));

  // Refers straight into the build list, which must therefore stay unchanged while the builder or
  // file loader runs.
  const BuildEntry& entry = rt.buildList[static_cast<std::size_t>(index)];
  auto* scene = CreateObject<Scene>();
  scene->set_name(entry.name);
  scene->buildIndex_ = index;
  rt.scenes.push_back(scene);
  // Set before the content is built, so a builder that asks for the active scene gets this one.
  rt.activeScene = scene;
  rt.NotifySceneHook(scene, true);
  // Every object exists with its values before the first Awake.
  if (entry.builder) {
    Guarded(nullptr, [&] { entry.builder(); });
  } else if (!entry.file.empty()) {
    if (!rt.sceneFileLoader) {
      Log::Error("Scene '" + entry.name + "' is a data file but no scene file loader is installed.");
    } else {
      rt.sceneFileLoader(entry.file, scene);
    }
  }
  // Until this point SetActiveScene and MoveGameObjectToScene turn the scene down as not loaded.
  scene->loaded_ = true;
  std::vector<Component*> batch;
  std::vector<GameObject*> roots = scene->roots_;
  // Flags first for the whole scene, then one wake batch in execution order.
  std::vector<GameObject*> all;
  for (GameObject* r : roots) Lifecycle::CollectSubtree(r, all);
  for (GameObject* go : all) {
    Transform* p = go->transform()->parent();
    // Reads the parent's flag as already computed, so parents must come before their children in
    // the list. An object that is active itself but sits under an inactive parent ends up inactive
    // here.
    go->activeInHierarchy_ = go->activeSelf() && (!p || p->gameObject()->activeInHierarchy());
    if (go->activeInHierarchy_)
      for (Component* c : go->components_) {
        // Components join the passes while the batch is being gathered, before any of them is
        // woken.
        Lifecycle::JoinPasses(c);
        batch.push_back(c);
      }
  }
  Lifecycle::WakeBatch(batch, true);
  // Iterates over a copy, so a listener that adds another one does not disturb the loop; the added
  // one is first called at the next load.
  for (auto& l : std::vector<std::function<void(Scene*)>>(rt.sceneLoadedListeners))
    Guarded(nullptr, [&] { l(scene); });
}

// Returns null for an index outside the build list, so callers must check before using the
// operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  if (!ValidIndex(index)) {
    ReportUnknown(std::to_string(index));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->index_ = index;
  // The caller and the queue share ownership, so the operation stays alive if the caller drops its
  // pointer.
  FrameState::Current().asyncLoads.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    ReportUnknown(name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

Scene* SceneManager::GetActiveScene() { return FrameState::Current().activeScene; }

bool SceneManager::SetActiveScene(Scene* scene) {
  FrameState& rt = FrameState::Current();
  // The active scene can be neither null, unloaded, nor the template store; a refusal leaves the
  // previous choice in place.
  if (!scene || !scene->isLoaded() || scene->isTemplateStore()) return false;
  rt.activeScene = scene;
  return true;
}

// The persistent scene counts only while it has roots, the same condition GetSceneAt applies, so
// every index below this count yields a scene.
int SceneManager::sceneCount() {
  FrameState& rt = FrameState::Current();
  return static_cast<int>(rt.scenes.size()) +
         (rt.persistentScene && rt.persistentScene->rootCount() > 0 ? 1 : 0);
}

Scene* SceneManager::GetSceneAt(int index) {
  FrameState& rt = FrameState::Current();
  if (index >= 0 && index < static_cast<int>(rt.scenes.size()))
    return rt.scenes[static_cast<std::size_t>(index)];
  // The persistent scene comes after the listed ones: with two loaded scenes and a persistent
  // root, the count is 3 and index 2 returns it.
  if (index == static_cast<int>(rt.scenes.size()) && rt.persistentScene &&
      rt.persistentScene->rootCount() > 0)
    return rt.persistentScene;
  return nullptr;
}

// Searches the listed scenes only, so the persistent scene is not found by name.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (Scene* s : FrameState::Current().scenes)
    if (s->name() == name) return s;
  return nullptr;
}

// The new scene is loaded at once but does not become the active one.
Scene* SceneManager::CreateScene(const std::string& name) {
  FrameState& rt = FrameState::Current();
  if (GetSceneByName(name)) {
    Log::Error("A scene named '" + name + "' is already loaded.");
    return nullptr;
  }
  auto* scene = CreateObject<Scene>();
  scene->set_name(name);
  scene->loaded_ = true;
  rt.scenes.push_back(scene);
  rt.NotifySceneHook(scene, true);
  return scene;
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (!go || !scene || !scene->isLoaded()) return;
  if (go->transform()->parent()) {
    Log::Error("Only root objects can be moved to another scene ('" + go->name() + "').", go);
    return;
  }
  // Read before the move, because both the old root list and the hook need the scene the object
  // came from.
  Scene* from = go->scene();
  if (from == scene) return;
  if (from) from->RemoveRoot(go);
  Lifecycle::MoveSubtreeToScene(go, scene);
  scene->AddRoot(go);
  FrameState::Current().NotifyObjectSceneHook(go, from, scene);
  Lifecycle::Refresh(go);
}

void SceneManager::UnloadScene(Scene* scene) { Lifecycle::UnloadSceneNow(scene); }

void SceneManager::SetSceneFileLoader(std::function<bool(const std::string&, Scene*)> loader) {
  FrameState::Current().sceneFileLoader = std::move(loader);
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> listener) {
  FrameState::Current().sceneLoadedListeners.push_back(std::move(listener));
}

void DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go || go->isTemplate()) return;
  FrameState& rt = FrameState::Current();
  GameObject* root = go->transform()->root()->gameObject();
  // Only a warning: the call goes on and moves the whole tree, so naming a child also keeps its
  // root and siblings.
  if (root != go)
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
  Scene* from = root->scene();
  // A repeated call for a tree that has already moved ends here, without a second root entry or
  // hook call.
  if (from == rt.persistentScene) return;
  if (from) from->RemoveRoot(root);
  Lifecycle::MoveSubtreeToScene(root, rt.persistentScene);
  rt.persistentScene->AddRoot(root);
  rt.NotifyObjectSceneHook(root, from, rt.persistentScene);
}

}  // namespace engine
