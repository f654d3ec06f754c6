// A handle on one 3D physics world (one per scene created at run time; the loaded build
// scenes and the persistent scene share the default one), for stepping by hand and queries.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Scene;

/// A world, named by a scene. Empty or stale handles are invalid and answer every query with nothing.
class PhysicsScene {
 public:
  /// An invalid handle.
  PhysicsScene() = default;
  /// The world of `scene` (invalid for null, unloaded and template scenes).
  explicit PhysicsScene(Scene* scene);

  /// False once the scene is unloaded (or for a default handle).
  bool IsValid() const;
  /// True when the world holds no collider.
  bool IsEmpty() const;
  /// Steps this world at once by `step` seconds: sync moved transforms, step, write poses back,
  /// dispatch the step's contacts; all before it returns. Refused (error) from inside its own contact
  /// callbacks.
  void Simulate(float step);
  /// Whether the fixed-step loop steps this world (and `Physics::autoSimulation` is on). Default true.
  bool autoSimulation() const;
  void set_autoSimulation(bool value);
  /// The scene naming this world (null when invalid).
  Scene* scene() const { return scene_.get(); }

  /// The closest hit of the ray (direction need not be unit length).
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
               float maxDistance = Mathf::Infinity, int layerMask = Physics::DefaultRaycastLayers,
               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) const;
  /// Nearest-first hits into `results`; returns how many were written.
  int Raycast(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
              float maxDistance = Mathf::Infinity, int layerMask = Physics::DefaultRaycastLayers,
              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) const;
  /// The first collider a swept sphere touches.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                  float maxDistance = Mathf::Infinity, int layerMask = Physics::DefaultRaycastLayers,
                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) const;
  /// Overlapping colliders in creation order, written into `results`; returns how many.
  int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                    int layerMask = Physics::DefaultRaycastLayers,
                    QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) const;
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                 const Quaternion& orientation = Quaternion::identity(),
                 int layerMask = Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) const;

  /// Same scene.
  friend bool operator==(const PhysicsScene& a, const PhysicsScene& b);
  friend bool operator!=(const PhysicsScene& a, const PhysicsScene& b) { return !(a == b); }

 private:
  Ref<Scene> scene_;
};

}  // namespace engine
