// A scene: the objects it owns in creation order and its roots in scene order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;

/// A loaded (or run-time created) scene. Handles to an unloaded scene go empty.
class Scene final : public Object {
 public:
  Scene();
  ~Scene() override;

  /// Build index, −1 for scenes created at run time and for the persistent scene.
  int buildIndex() const { return buildIndex_; }
  /// True while the scene is loaded (and takes part in searches and updates).
  bool isLoaded() const { return loaded_; }
  /// True for the scene that objects marked `DontDestroyOnLoad` move to.
  bool isPersistent() const { return persistent_; }
  /// True for the store that holds templates outside every scene.
  bool isTemplateStore() const { return templateStore_; }
  /// Root objects in scene order.
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  /// Every object of the scene in creation order (destroyed ones skipped).
  std::vector<GameObject*> AllObjects() const;

 private:
  friend class Lifecycle;
  friend struct SceneInternals;
  friend class SceneManager;
  friend void DontDestroyOnLoad(Object* object);
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go, int index = -1);
  /// Takes ownership of `go` at the end of the creation-order list.
  void AddObject(GameObject* go);
  /// Drops `go` from the list (O(1); the slot is compacted later).
  void RemoveObject(GameObject* go);
  /// Removes the empty slots left by destroyed or moved objects.
  void Compact();
  void RemoveRoot(GameObject* go);
  int RootIndex(const GameObject* go) const;

  int buildIndex_ = -1;
  bool loaded_ = false;
  bool persistent_ = false;
  bool templateStore_ = false;
  bool unloading_ = false;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> objects_;  // owned, creation order; null where destroyed
  std::size_t holes_ = 0;
};

}  // namespace engine
