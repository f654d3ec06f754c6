// Components live on game objects; `Component` carries every engine callback a game
// type may override, `Behaviour` adds the enabled switch that gates most of them.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/PassMembers.h"
#include "engine/runtime/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
class RenderTexture;

/// Base of everything attached to a game object.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  /// The object this component is attached to (never null while the component lives).
  GameObject* gameObject() const { return gameObject_; }
  /// The object's transform.
  Transform* transform() const;
  /// A component's name is its object's name.
  const std::string& name() const override;
  void set_name(std::string value) override;
  /// The object's tag.
  const std::string& tag() const;
  /// True when the object's tag equals `t` (an undefined tag compares false).
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  /// Calls the registered method `method` on every component of this object.
  void SendMessage(const std::string& method) const;
  /// Calls `method` on this object and all its descendants.
  void BroadcastMessage(const std::string& method) const;

  /// True when this component takes part in callbacks now: enabled (for behaviours) and active in the
  /// hierarchy.
  virtual bool isActiveAndEnabled() const;
  /// True once `Awake` ran.
  bool hasAwoken() const { return awoken_; }
  /// True once `Start` ran.
  bool hasStarted() const { return started_; }

  // Lifecycle callbacks. Each runs on the main thread inside the engine's guard: a throw is logged
  // with this component as context. Objects may be created, activated and destroyed inside any of them.
  /// Once, when the object is first active in the hierarchy.
  virtual void Awake() {}
  /// Each time the behaviour becomes enabled and active in the hierarchy, right after `Awake` the first time.
  virtual void OnEnable() {}
  /// Once, at the start flush of the frame after the component was first enabled.
  virtual void Start() {}
  /// Every frame while enabled, after the routine pass.
  virtual void Update() {}
  /// Every frame after the tweens and animators.
  virtual void LateUpdate() {}
  /// Every fixed step, before physics.
  virtual void FixedUpdate() {}
  /// When it stops being enabled and active (disabled, deactivated or destroyed).
  virtual void OnDisable() {}
  /// Once, when destroyed, if it has woken.
  virtual void OnDestroy() {}
  /// At quit, before the scenes are torn down, for every woken component.
  virtual void OnApplicationQuit() {}
  /// Before the next frame when the application loses or regains focus.
  virtual void OnApplicationPause(bool paused) {}
  /// Contact callbacks, dispatched after the physics step that found them.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  /// Pointer pressed, released, or pressed and released over this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  /// A renderer of this object became visible / invisible to every camera.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  /// Image effect of a camera: read `src`, write `dst`.
  virtual void OnRenderImage(RenderTexture* src, RenderTexture* dst);
  /// Immediate-mode debug display, once per frame in the rendering step.
  virtual void OnGUI() {}
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}
  /// Called on this object's components after its parent changed.
  virtual void OnTransformParentChanged() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Transform;
  friend class Behaviour;
  friend struct SceneInternals;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool inStartQueue_ = false;
  // started, not destroyed, enabled and active in the hierarchy: what the per-frame passes test.
  bool runnable_ = false;
  bool listed_ = false;
  std::size_t bucketIndex_ = 0;
  // Slot in the start queue while `inStartQueue_`.
  std::uint32_t startSlot_ = 0;
  // Passes this component is a member of, and its slot in each of their lists.
  std::uint32_t passBits_ = 0;
  std::uint32_t passSlot_[PassMembers::kMaxPasses] = {};
  // Kind tests the lifecycle makes on every activation, answered without a cast.
  bool isBehaviour_ = false;
  bool isTransform_ = false;
  std::uint64_t seq_ = 0;
  int order_ = 0;
  bool orderKnown_ = false;

 public:
  /// Creation serial (ties of the execution order break by it).
  std::uint64_t creationSeq() const { return seq_; }
  /// Registered execution order of this component's type.
  int executionOrder() const;
};

/// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  Behaviour();
  /// The switch: a disabled behaviour gets no Update, Start or OnEnable.
  bool enabled() const { return enabled_; }
  /// Raises `OnEnable`/`OnDisable` at once when the object is active in the hierarchy.
  void set_enabled(bool value);
  bool isActiveAndEnabled() const override;

  /// Starts a routine: it runs at once up to its first wait. Refused (error log) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  /// Starts a routine under a name that `StopRoutine(name)` can stop (names may repeat).
  RoutineHandle StartRoutine(const std::string& routineName, Routine routine);
  /// Stops one routine; a finished or unknown one is ignored.
  void StopRoutine(const RoutineHandle& handle);
  /// Stops every routine of that name on this behaviour.
  void StopRoutine(const std::string& routineName);
  /// Stops every routine of this behaviour.
  void StopAllRoutines();
  /// Number of routines still running on this behaviour.
  std::size_t runningRoutineCount() const;

  /// Calls the registered method `method` after `seconds` of scaled time.
  void Invoke(const std::string& method, float seconds);
  /// Cancels every pending delayed call of this behaviour, or those of one method.
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  /// True while a delayed call (of that method) is pending.
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

 private:
  friend class Lifecycle;
  friend struct SceneInternals;
  friend class RoutineTask;
  bool enabled_ = true;
  std::vector<RoutineTask*> routines_;
};

}  // namespace engine

// The lookup templates above forward to the object's own and are defined beside it, so every
// file that sees this header also sees their definitions, whatever it includes first.
#include "engine/object/GameObject.h"
