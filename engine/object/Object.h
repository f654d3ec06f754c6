// The root of everything the engine manages by handle: scene objects, components,
// assets and templates. Objects are made through `CreateObject<T>` so handles can
// remember their concrete type.
#pragma once

#include <memory>
#include <string>

#include "engine/object/Ref.h"

namespace engine {

class Runtime;

/// Base of every handle-managed engine object.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Display name; for components, the name of their game object.
  virtual const std::string& name() const { return name_; }
  /// Renames the object (a component renames its game object).
  virtual void set_name(std::string value) { name_ = std::move(value); }
  /// Unique, non-zero id of this object within the process.
  int GetInstanceID() const { return instanceId_; }
  /// True from `Destroy` until the object is actually destroyed.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  /// The handle block shared with every `Ref` to this object.
  ControlBlock* controlBlock() const { return block_; }
  /// A handle of the given type (empty when this is not a `T`).
  template <class T = Object>
  Ref<T> ref() {
    return Ref<T>(dynamic_cast<T*>(this));
  }

 protected:
  std::string name_;

 private:
  friend class Lifecycle;
  friend struct SceneInternals;
  friend void Destroy(Object* object, float delay);
  template <class T, class... A>
  friend T* CreateObject(A&&... args);

  ControlBlock* block_;
  int instanceId_;
  bool pendingDestroy_ = false;
};

/// Sets the concrete kind of a freshly made object (done by every engine factory).
void StampKind(Object* object, const ObjectKind* kind);

/// Makes a heap object whose handles know its concrete type; the caller passes ownership on.
template <class T, class... A>
T* CreateObject(A&&... args) {
  T* object = new T(std::forward<A>(args)...);
  StampKind(object, detail::KindOf<T>());
  return object;
}

}  // namespace engine
