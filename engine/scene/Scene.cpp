// Scenes: root order and the owned object list.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

// Keeps two lists per scene: the objects it owns, in creation order, and its roots, in scene
// order. An owned object stores its slot number, so removal just empties that slot, and compaction
// later closes the gaps and renumbers.
Scene::Scene() = default;
Scene::~Scene() {
  // Objects still here were never destroyed through the lifecycle (runtime teardown of templates).
  for (GameObject* go : objects_) {
    if (!go) continue;
    for (Component* c : go->components_) delete c;
    go->components_.clear();
    delete go;
  }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return roots_; }

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* go : objects_)
    if (go) out.push_back(go);
  return out;
}

void Scene::AddObject(GameObject* go) {
  go->sceneIndex_ = objects_.size();
  objects_.push_back(go);
}

void Scene::RemoveObject(GameObject* go) {
  std::size_t i = go->sceneIndex_;
  // The slot must still hold this object; a stale index could otherwise empty another object's
  // slot.
  if (i < objects_.size() && objects_[i] == go) {
    objects_[i] = nullptr;
    ++holes_;
  }
}

void Scene::Compact() {
  if (holes_ == 0) return;
  std::size_t n = 0;
  for (GameObject* go : objects_)
    if (go) {
      // With slots A, null, B, the object B moves to slot 1 and its stored index changes from 2 to
      // 1.
      go->sceneIndex_ = n;
      objects_[n++] = go;
    }
  objects_.resize(n);
  holes_ = 0;
}

void Scene::AddRoot(GameObject* go, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(go);
  else
    roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

int Scene::RootIndex(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

}  // namespace engine
