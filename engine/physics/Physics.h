// Global 3D physics settings (gravity, layer collision matrix, automatic stepping, trigger
// hits) and the scene queries of the active scene's world.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Collider;
class PhysicsScene;
class Scene;

/// Whether a query reports trigger colliders (stored numbers).
enum class QueryTriggerInteraction {
  UseGlobal = 0,  ///< Follow `Physics::queriesHitTriggers` (true by default).
  Ignore = 1,     ///< Never report triggers.
  Collide = 2,    ///< Always report triggers.
};

/// Settings and queries of the current runtime's 3D physics. Queries sync moved transforms first.
class Physics {
 public:
  /// Every layer but layer 2 ("Ignore Raycast"): the default mask of every query.
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  /// Every layer.
  static constexpr int AllLayers = -1;
  /// The layer bit of "Ignore Raycast".
  static constexpr int IgnoreRaycastLayer = 1 << 2;

  /// Acceleration of every body that uses gravity, m/s² (default (0, −9.81, 0)).
  static Vector3 gravity();
  static void set_gravity(const Vector3& value);
  /// When false, the fixed-step loop steps no world; `PhysicsScene::Simulate` still does.
  static bool autoSimulation();
  static void set_autoSimulation(bool value);
  /// Whether queries with `UseGlobal` report triggers (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  /// Stops (or restores) contacts between every collider of one layer and every collider of another (0–31).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  /// True when contacts between the two layers are switched off.
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  /// The world of the active scene (or of the scenes that share the default world).
  static PhysicsScene defaultPhysicsScene();
  /// The world a scene's colliders live in; an invalid world for null, unloaded or template scenes.
  static PhysicsScene GetPhysicsScene(Scene* scene);
  /// Steps the active scene's world by `step` seconds at once (sync, step, write back, contacts).
  static void Simulate(float step);
  /// Pushes every moved transform into every world now (queries and steps do this themselves).
  static void SyncTransforms();

  /// True when the ray hits a collider within `maxDistance`.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// The closest hit of the ray in `hitInfo`.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// One hit per collider on the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// The nearest hits that fit into `results`, nearest first; returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

  /// Sweeps a sphere of `radius` along the ray; the first collider it touches.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// Every collider the swept sphere touches, nearest first.
  static std::vector<RaycastHit> SphereCastAll(
      const Ray& ray, float radius, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// The nearest sweep hits that fit into `results`; returns how many were written.
  static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

  /// Colliders touching or inside the sphere, in collider creation order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// The first overlaps (creation order) that fit into `results`; returns how many were written.
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the box (half extents, rotated by `orientation`), in creation order.
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = Quaternion::identity(), int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results,
                                const Quaternion& orientation = Quaternion::identity(),
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// True when any collider touches the sphere.
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  /// The point of `collider`, placed at `position` and `rotation` instead of its own pose, nearest to
  /// `point`.
  static Vector3 ClosestPoint(const Vector3& point, const Collider* collider, const Vector3& position,
                              const Quaternion& rotation);
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::QueryTriggerInteraction, "QueryTriggerInteraction")
