// Engine-internal: activation, enabling, waking, starting and destruction of objects
// and components in the orders the frame relies on.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Component;
class Behaviour;
class Scene;
class Transform;
struct FrameState;

/// The lifecycle rules in one place; used by objects, scenes, templates and the runtime.
class Lifecycle {
 public:
  /// Recomputes `activeInHierarchy` below `root` after its own flag, parent or scene changed,
  /// and raises Awake/OnEnable or OnDisable for what changed. `sortByOrder` wakes by execution order.
  static void Refresh(GameObject* root, bool sortByOrder = false);
  /// Wakes and enables a batch of components of active objects (hierarchy order given).
  static void WakeBatch(std::vector<Component*>& batch, bool sortByOrder);
  /// Wakes the components of `comps` from `first` on (sorted by execution order first when asked).
  static void WakeRange(std::vector<Ref<Component>>& comps, std::size_t first, bool sortByOrder);
  /// A component just attached to an active object.
  static void WakeOne(Component* c);
  /// The behaviour's `enabled` flag changed.
  static void EnabledChanged(Behaviour* b);
  /// Destroys an object and its subtree now (callbacks, then handles empty, then freed).
  static void DestroyObjectNow(GameObject* go);
  /// Destroys one component now.
  static void DestroyComponentNow(Component* c);
  /// Unloads a scene now.
  static void UnloadSceneNow(Scene* scene);
  /// Moves `go` and its subtree into `scene`'s object list (roots handled by the caller).
  static void MoveSubtreeToScene(GameObject* go, Scene* scene);
  /// Stops routines and delayed calls of a behaviour.
  static void StopRoutinesAndCalls(Behaviour* b);
  /// Subtree in destruction order: the object, then its children depth-first in child order.
  static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  /// True when `scene` is loaded (or being torn down) and so can hold active objects.
  static bool SceneIsLive(const Scene* scene);
  /// Recomputes whether the per-frame passes reach `c`.
  static void RefreshRunnable(Component* c);
  /// Queues a component for the next start flush (once).
  static void QueueStart(Component* c);
  /// Adds a woken behaviour to the per-frame lists.
  static void ListForUpdate(Component* c);
  /// Removes a component from the start queue, the per-frame lists and the pass lists.
  static void Unlist(Component* c);
  /// Enters a component of an object now active in the hierarchy into the passes that take its type.
  static void JoinPasses(Component* c);
  /// Takes a component out of every pass list (its object went inactive, or it goes).
  static void LeavePasses(Component* c);
  /// Records a pass member's slot after its list was compacted.
  static void SetPassSlot(Component* c, int pass, std::size_t slot);
  /// True once the object's destruction began.
  static bool IsDestroyed(const GameObject* go);
  /// The object's position in its scene's object list (creation order).
  static std::size_t SceneIndex(const GameObject* go);

  // Work of the frame on a runtime's state (see engine/runtime/internal/FrameState.h).
  /// The start flush: queued components start by execution order, then queue order.
  static void StartFlush(FrameState& frame);
  /// Closes the gaps that unlisted behaviours left in the per-frame lists.
  static void CompactUpdateBuckets(FrameState& frame);
  /// Every woken component of the loaded scenes and the persistent scene, in scene and creation order.
  static void CollectWoken(FrameState& frame, std::vector<Component*>& out);
  /// Removes the slots destroyed objects left in every scene's object list.
  static void CompactScenes(FrameState& frame);
  /// A new runtime's template store, persistent scene and initial untitled (active) scene.
  static void CreateRuntimeScenes(FrameState& frame);
  /// Unloads, in order, those of `scenes` still loaded when their turn comes.
  static void UnloadListedScenes(FrameState& frame, const std::vector<Scene*>& scenes);
  /// Unloads the loaded scenes, then the persistent scene: at quit (`forQuit`) or when the runtime goes.
  static void UnloadAllScenes(FrameState& frame, bool forQuit);
};

}  // namespace engine
