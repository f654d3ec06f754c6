// Component helpers: the first component of a type among objects, and get-or-add.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

/// Stateless component helpers.
class MonoUtilityZyr {
 public:
  /// The first T on each object (or its children, inactive ones included) in order; null when none.
  template <class T>
  static T* FindComponentInObjects(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* o : objects) {
      if (!o) continue;
      std::vector<T*> found = o->GetComponentsInChildren<T>(true);
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }
  /// The object's T, or a new one added to it.
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* o) {
    if (T* existing = o->GetComponent<T>()) return existing;
    return o->AddComponent<T>();
  }
  /// The same on the object of the component `t`.
  template <class T>
  static T* GetOrAddComponent(engine::Component* t) {
    return GetOrAddComponent<T>(t->gameObject());
  }
};
