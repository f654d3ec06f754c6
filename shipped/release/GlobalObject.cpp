// The per-runtime registry of global objects and kept scene objects.
#include "shipped/release/GlobalObject.h"

#include "engine/data/Resources.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Fennor::Kolbrin {

void GlobalObjectManager::Retain(std::shared_ptr<IGlobalObject> object) {
  if (object) lists()._globalObjects.push_back(std::move(object));
}

void GlobalObjectManager::Retain(engine::GameObject* object) {
  if (object == nullptr) return;
  engine::DontDestroyOnLoad(object);
  lists()._sceneObjects.emplace_back(object);
}

void GlobalObjectManager::Release() {
  Lists& l = lists();
  // Release may retain again (a released object's last use recreating it): work on taken lists.
  auto globals = std::move(l._globalObjects);
  auto scene = std::move(l._sceneObjects);
  l._globalObjects.clear();
  l._sceneObjects.clear();
  for (auto& g : globals) g->Release();
  for (auto& s : scene)
    if (s) engine::Destroy(s.get());
  ResourcesCleanUp();
}

void GlobalObjectManager::ResourcesCleanUp() { engine::Resources::UnloadUnusedAssets(); }

int GlobalObjectManager::GlobalObjectCount() { return static_cast<int>(lists()._globalObjects.size()); }
int GlobalObjectManager::SceneObjectCount() { return static_cast<int>(lists()._sceneObjects.size()); }

}  // namespace Fennor::Kolbrin
