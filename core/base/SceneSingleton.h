// Per-runtime cache of scene singletons: found in the loaded scenes by type on first use,
// cached as a weak handle, and searched again whenever the cached one no longer exists.
#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

/// Static access to the one live `T` of the running game; the cache lives in the runtime.
template <class T>
class SceneSingleton {
 public:
  /// The cached instance while it lives; otherwise the first live `T` on an active object, then cached (empty
  /// when none).
  static engine::Ref<T> Find() {
    engine::Ref<T>& slot = Slot();
    if (slot) return slot;
    slot = engine::Ref<T>(engine::FindObjectOfType<T>());
    return slot;
  }
  /// The registered instance while it lives, without any search (empty when none).
  static engine::Ref<T> Registered() { return Slot(); }
  /// Makes `instance` the cached one (a component registering itself when it wakes).
  static void Register(T* instance) { Slot() = engine::Ref<T>(instance); }

 private:
  struct Cache : engine::RuntimeService {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& Slot() { return engine::Runtime::Current().Service<Cache>().instance; }
};
