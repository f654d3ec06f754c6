// Global 2D physics settings (gravity, layer matrix, automatic stepping, trigger hits) and the
// queries of the active scene's 2D world.
#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// One hit of a 2D ray; converts to false when nothing was hit.
class RaycastHit2D {
 public:
  RaycastHit2D() = default;
  /// True when something was hit.
  explicit operator bool() const { return collider_.get() != nullptr; }
  /// World point of impact.
  Vector2 point() const { return point_; }
  /// Surface normal, facing the ray.
  Vector2 normal() const { return normal_; }
  /// Distance from the origin.
  float distance() const { return distance_; }
  /// Fraction of the ray's length, [0, 1].
  float fraction() const { return fraction_; }
  /// The collider hit (null when none or destroyed).
  Collider2D* collider() const { return collider_.get(); }
  /// Its body (null when static).
  Rigidbody2D* rigidbody() const;
  /// The body's transform, or the collider's when static.
  Transform* transform() const;

 private:
  friend class Physics2D;
  Vector2 point_, normal_;
  float distance_ = 0.0f, fraction_ = 0.0f;
  Ref<Collider2D> collider_;
};

/// Settings and queries of the current runtime's 2D physics. Queries sync moved transforms first.
class Physics2D {
 public:
  /// Every layer but layer 2 ("Ignore Raycast").
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = -1;

  /// Acceleration of bodies with gravity scale 1, m/s² (default (0, −9.81)).
  static Vector2 gravity();
  static void set_gravity(const Vector2& value);
  /// When false, the fixed-step loop steps no 2D world; `Simulate` still does.
  static bool autoSimulation();
  static void set_autoSimulation(bool value);
  /// Whether queries report triggers (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);
  /// Stops (or restores) contacts between two layers (0–31).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  /// Steps the active scene's 2D world at once (sync, step, write back, contacts).
  static void Simulate(float step);
  /// Pushes moved transforms into every 2D world now.
  static void SyncTransforms();

  /// The first collider along the ray within `distance`.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                              float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  /// Every collider along the ray, nearest first (one hit each).
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
  /// The first collider (creation order) containing the point, or null.
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
  /// The first collider (creation order) touching the circle, or null.
  static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
  /// Every collider touching the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
