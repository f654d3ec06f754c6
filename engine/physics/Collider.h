// The base of the 3D colliders: a shape on an object that collides, triggers and answers
// queries in its scene's physics world while it is enabled and its object active.
#pragma once

#include <memory>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Mesh;
class Rigidbody;
class RaycastHit;

namespace physics_internal {
class World;
struct ColliderState;
}  // namespace physics_internal

/// The geometry a collider asks the world to build, in the collider's local (unscaled) space.
struct ColliderShape {
  /// Which primitive (or mesh) this is.
  enum class Kind { Box, Sphere, Capsule, Mesh, ConvexMesh };
  Kind kind = Kind::Box;
  /// Centre of the primitive in the object's local space.
  Vector3 center;
  /// Box: full size per local axis.
  Vector3 size{1, 1, 1};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: full height including both caps.
  float height = 2.0f;
  /// Capsule axis: 0 = X, 1 = Y, 2 = Z.
  int direction = 1;
  /// Mesh kinds: vertices in local space (empty gives a shape that touches nothing).
  std::span<const Vector3> vertices;
  /// Mesh kind: three vertex indices per triangle.
  std::span<const int> triangles;
  /// Mesh kinds: texture coordinate per vertex (empty when the mesh has none).
  std::span<const Vector2> uv;
};

/// A collision shape. Contacts reach the components of its object and of its body's object.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (OnTrigger…) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  /// The body that simulates this collider: the nearest on the object or an ancestor; null when static.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the collider.
  Bounds bounds() const;
  /// The point of the collider nearest to `position` (the position itself when inside).
  /// Boxes, spheres, capsules and convex meshes; other meshes give `position` with a warning.
  Vector3 ClosestPoint(const Vector3& position) const;
  /// The point of `bounds` nearest to `position`.
  Vector3 ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }
  /// Casts a ray against this collider alone (enabled or not, layer ignored); false when it misses.
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

  /// Registers with the world of the object's scene.
  void OnEnable() override;
  /// Leaves the world: no more contacts, and no exit callbacks for current ones.
  void OnDisable() override;

  /// The geometry of this collider (what the world builds).
  virtual ColliderShape shape() const = 0;

 protected:
  /// Subclasses call this when their geometry changed: the world rebuilds the shape at once.
  void ShapeChanged();

 private:
  friend class physics_internal::World;
  ENGINE_REGISTRY_ACCESS;

  bool isTrigger_ = false;
  std::unique_ptr<physics_internal::ColliderState> state_;
};

}  // namespace engine
