// Templates (object hierarchies kept outside every scene), copying them and live
// objects with `Instantiate`, and searching the loaded scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"

namespace engine {

class TypeInfo;

/// Makes the root of a new template, inactive in every search and never awake; children via `GameObject::Create(name, parent)`.
GameObject* CreateTemplate(const std::string& name);
/// Names a template so data and `Resources` can find it.
void RegisterTemplate(const std::string& name, GameObject* root);
/// A template registered under `name`, or null.
GameObject* FindTemplate(const std::string& name);

/// Copies a template or live object as the last root of the active scene.
GameObject* Instantiate(GameObject* original);
/// Copies under `parent`; with `worldPositionStays` the copy keeps the original's world pose.
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays = false);
/// Copies at a world pose, optionally under `parent`.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies the component's object and returns the copy's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
/// Copies a non-scene object (a data asset) through the registry.
Object* InstantiateAsset(Object* original);

namespace detail {
/// The component of the copy that stands where `c` stands in the original.
Component* MatchingComponent(GameObject* originalRoot, GameObject* copyRoot, Component* c);
/// Visits searchable components: loaded scenes in load order, the persistent scene last, creation order.
void ForEachSearchable(bool includeInactive, const std::function<bool(Component*)>& f);
}  // namespace detail

template <class T, class>
T* Instantiate(T* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  GameObject* root = original->gameObject();
  GameObject* copy = parent ? Instantiate(root, parent, worldPositionStays) : Instantiate(root);
  return copy ? dynamic_cast<T*>(detail::MatchingComponent(root, copy, original)) : nullptr;
}
template <class T, class>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  if (!original) return nullptr;
  GameObject* root = original->gameObject();
  GameObject* copy = Instantiate(root, position, rotation, parent);
  return copy ? dynamic_cast<T*>(detail::MatchingComponent(root, copy, original)) : nullptr;
}

/// First component of `T` (or derived) on an object active in the hierarchy; disabled components included.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::ForEachSearchable(includeInactive, [&](Component* c) {
    found = dynamic_cast<T*>(c);
    return found == nullptr;
  });
  return found;
}
/// Every component of `T` on active objects in search order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::ForEachSearchable(includeInactive, [&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return true;
  });
  return out;
}
/// The same with a registered type given at run time.
Component* FindObjectOfType(const TypeInfo* type, bool includeInactive = false);
std::vector<Component*> FindObjectsOfType(const TypeInfo* type, bool includeInactive = false);

}  // namespace engine
