// Destroying objects: pending until the end of the frame (or a delay), or at once.
#pragma once

#include "engine/object/Object.h"

namespace engine {

/// Marks `object` for destruction at the end of the first frame in which `delay` scaled seconds have passed.
void Destroy(Object* object, float delay = 0);
template <class T>
void Destroy(const Ref<T>& object, float delay = 0) {
  if (object) Destroy(const_cast<Object*>(detail::ToObject(object.get())), delay);
}
/// Destroys now, with the same callbacks in the same order.
void DestroyImmediate(Object* object);
template <class T>
void DestroyImmediate(const Ref<T>& object) {
  if (object) DestroyImmediate(const_cast<Object*>(detail::ToObject(object.get())));
}

/// Makes an asset-like object (mesh, material, data asset) owned by the runtime until destroyed.
template <class T>
T* CreateAsset(const std::string& name = "") {
  T* o = CreateObject<T>();
  o->set_name(name);
  void RegisterAsset(Object*);
  RegisterAsset(o);
  return o;
}
/// Hands an object made with `CreateObject` to the runtime, which owns it until destroyed.
void RegisterAsset(Object* object);

}  // namespace engine
