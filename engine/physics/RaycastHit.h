// The result of a ray or sweep query: where it hit, what it hit, and on mesh colliders
// which triangle and which texture coordinate.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a query; a default hit has no collider.
class RaycastHit {
 public:
  RaycastHit() = default;

  /// World point of impact (for sweeps, where the swept shape touches).
  Vector3 point() const { return point_; }
  /// Surface normal at the point, unit length, facing the query.
  Vector3 normal() const { return normal_; }
  /// Distance along the query's direction from its origin to the impact.
  float distance() const { return distance_; }
  /// The collider hit; null when there is no hit or the collider was destroyed.
  Collider* collider() const { return collider_.get(); }
  /// The collider's body, null for a static collider.
  Rigidbody* rigidbody() const;
  /// The body's transform, or the collider's own when it is static.
  Transform* transform() const;
  /// Index of the triangle hit on a (non-convex) mesh collider; −1 for every other shape.
  int triangleIndex() const { return triangleIndex_; }
  /// The mesh's uv interpolated at the point; zero for other shapes and meshes without uv.
  Vector2 textureCoord() const { return textureCoord_; }
  /// Barycentric weights of the point in the triangle hit (zero for other shapes).
  Vector3 barycentricCoordinate() const { return barycentric_; }

 private:
  friend class RaycastHitBuilder;
  Vector3 point_;
  Vector3 normal_;
  float distance_ = 0.0f;
  Ref<Collider> collider_;
  int triangleIndex_ = -1;
  Vector2 textureCoord_;
  Vector3 barycentric_;
};

/// Fills hits (the physics world's query code uses it).
class RaycastHitBuilder {
 public:
  /// Sets every value of a hit.
  static void Set(RaycastHit& hit, Collider* collider, Vector3 point, Vector3 normal, float distance,
                  int triangleIndex = -1, Vector2 uv = {}, Vector3 barycentric = {});
};

}  // namespace engine
