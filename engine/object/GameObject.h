// Scene objects: a name, tag, layer, active flag, one transform and an ordered list
// of components; owned by their scene (or by the template store).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentCast.h"
#include "engine/object/MessageName.h"

namespace engine {

class Scene;
class Transform;
class TypeInfo;

/// A scene object.
class GameObject final : public Object {
 public:
  GameObject();
  ~GameObject() override;

  /// Makes an empty active object (one `Transform`) as the last root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");
  /// Makes an empty object as the last child of `parent` (in the parent's scene or template).
  static GameObject* Create(const std::string& name, Transform* parent);

  /// The object's transform (or rect transform).
  Transform* transform() const { return transform_; }
  /// The own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself, with every ancestor active, in a loaded scene (templates are never active in the
  /// hierarchy).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; `Awake`/`OnEnable`/`OnDisable` run inside this call.
  void SetActive(bool value);

  /// The tag ("Untagged" by default).
  const std::string& tag() const { return tag_; }
  void set_tag(std::string value) { tag_ = std::move(value); }
  /// False for an undefined tag, without an error.
  bool CompareTag(const std::string& t) const;
  /// Layer 0–31; other values are refused with an error.
  int layer() const { return layer_; }
  void set_layer(int value);

  /// The scene this object belongs to (the template store for templates).
  Scene* scene() const { return scene_; }
  /// True for objects of a template hierarchy.
  bool isTemplate() const;

  /// Adds a component; on an active object it wakes (and enables) before this returns.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    T* c = CreateObject<T>();
    AttachComponent(c, true);
    return c;
  }
  /// Adds a component of a registered type; null (with an error) when the type cannot be created.
  Component* AddComponent(const TypeInfo* type);
  /// Adds a component made elsewhere (the data loader); `runReset` runs the type's reset hook.
  void AttachComponent(Component* c, bool runReset);

  template <class T>
  T* GetComponent() const {
    for (auto* c : components_)
      if (auto* t = ComponentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto* c : components_)
      if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
  }
  /// First in the subtree in hierarchy order (own components first, then each child's subtree).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](GameObject* go) {
      found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](GameObject* go) {
      for (auto* c : go->components_)
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
      return true;
    });
    return out;
  }
  /// First on self or an ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// Ordered component list (the transform first).
  const std::vector<Component*>& components() const { return components_; }
  /// Component by registered type, including derived types.
  Component* GetComponent(const TypeInfo* type) const;

  /// Calls the registered method on every component (disabled included; none on inactive objects).
  void SendMessage(const std::string& method) const;
  void SendMessage(const std::string& method, const class Value& arg) const;
  /// The same on this object and all its descendants in hierarchy order.
  void BroadcastMessage(const std::string& method) const;
  void BroadcastMessage(const std::string& method, const class Value& arg) const;
  /// The same with a name resolved once (a call site's static), which saves the lookup of the name.
  void SendMessage(const MessageName& method) const;
  void BroadcastMessage(const MessageName& method) const;

  /// First active object of that name in the loaded scenes.
  static GameObject* Find(const std::string& name);
  /// First active object with that tag.
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  /// Every active object with that tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  /// Visits this object and its descendants in hierarchy order; `f` returns false to stop.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& f) const;

 private:
  // Hierarchy steps for the templates here, out of line so that this header needs only a
  // declared `Transform` and can be reached from `Component.h` in any include order.
  int ChildObjectCount() const;
  GameObject* ChildObject(int index) const;
  GameObject* ParentObject() const;

  friend class Lifecycle;
  friend struct SceneInternals;
  friend class Scene;
  friend class Transform;
  friend class SceneManager;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;  // owned
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  // The lifecycle's note that the only component is a transform whose activation calls nothing and joins no
  // pass, valid while `plainCheckedAt_` is the pass count it was worked out at plus one (0: work it out).
  bool plain_ = false;
  std::uint32_t plainCheckedAt_ = 0;
  std::uint64_t seq_ = 0;
  std::size_t sceneIndex_ = 0;
};

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!f(const_cast<GameObject*>(this))) return false;
  const int count = ChildObjectCount();
  for (int i = 0; i < count; ++i)
    if (!ChildObject(i)->VisitSubtree(includeInactive, f)) return false;
  return true;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

// Game code that reaches objects reaches their transforms.
#include "engine/object/Transform.h"
