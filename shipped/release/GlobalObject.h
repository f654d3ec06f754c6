// Lazily created global singletons and the registry that keeps them; both live in the running
// game's runtime, so each runtime (each test) starts without any.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {
class GameObject;
}

namespace Fennor::Kolbrin {

/// What the registry keeps and releases.
class IGlobalObject {
 public:
  virtual ~IGlobalObject() = default;
  virtual void Active() = 0;
  virtual void Release() = 0;
};

/// The registry of global objects and kept scene objects.
class GlobalObjectManager {
 public:
  /// Keeps `object` (owned by the registry until the runtime ends).
  static void Retain(std::shared_ptr<IGlobalObject> object);
  /// Keeps `object` across scene loads and remembers it for `Release`.
  static void Retain(engine::GameObject* object);
  /// Releases every global object in order, destroys every kept scene object, empties both
  /// lists and frees unused assets.
  static void Release();
  /// Frees the loaded assets nothing refers to any more.
  static void ResourcesCleanUp();
  /// Retained global objects and scene objects.
  static int GlobalObjectCount();
  static int SceneObjectCount();

 private:
  struct Lists : engine::RuntimeService {
    std::vector<std::shared_ptr<IGlobalObject>> _globalObjects;
    std::vector<engine::Ref<engine::GameObject>> _sceneObjects;
  };
  static Lists& lists() { return engine::Runtime::Current().Service<Lists>(); }
};

/// A lazily created singleton of `T` (default constructible), registered with the registry.
template <class T>
class GlobalObject : public IGlobalObject {
 public:
  /// The instance; created, initialised and retained on first use.
  static T* Instance() {
    auto& slot = Slot()._instance;
    if (!slot) {
      auto created = std::make_shared<T>();
      slot = created;
      created->Init();
      GlobalObjectManager::Retain(std::static_pointer_cast<IGlobalObject>(created));
    }
    return slot.get();
  }
  /// True when an instance exists in this runtime.
  static bool HasInstance() { return static_cast<bool>(Slot()._instance); }

  virtual void Init() {}
  void Active() override {}
  /// Forgets the stored instance: the next `Instance` creates a new one.
  void Release() override { Slot()._instance.reset(); }

 private:
  struct Storage : engine::RuntimeService {
    std::shared_ptr<T> _instance;
  };
  static Storage& Slot() { return engine::Runtime::Current().Service<Storage>(); }
};

}  // namespace Fennor::Kolbrin
