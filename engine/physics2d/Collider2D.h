// The base of the 2D colliders: convex pieces or circles in the object's XY plane that collide,
// trigger and answer queries in the scene's 2D world while enabled and active.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Rigidbody2D;

namespace physics2d_internal {
class World2D;
struct Collider2DState;
}  // namespace physics2d_internal

/// The geometry a 2D collider asks for, in its object's local XY plane (before scale).
struct Collider2DShape {
  /// Convex polygons, each counter-clockwise or clockwise, 3 to 8 points.
  std::vector<std::vector<Vector2>> polygons;
  /// Circles: centre and radius.
  struct Circle {
    Vector2 center;
    float radius = 0.5f;
  };
  std::vector<Circle> circles;
};

/// A 2D collision shape. Contacts reach the components of its object and of its body's object.
class Collider2D : public Behaviour {
 public:
  Collider2D();
  ~Collider2D() override;

  /// A trigger reports overlaps (OnTrigger…2D) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  /// Offset of the shape in the object's local space.
  Vector2 offset() const { return offset_; }
  void set_offset(const Vector2& value);
  /// The body that simulates this collider (nearest on the object or an ancestor), null when static.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space box around the collider (z extent 0).
  Bounds bounds() const;
  /// True when the world point lies inside the collider.
  bool OverlapPoint(const Vector2& point) const;

  /// Registers with the 2D world of the object's scene.
  void OnEnable() override;
  /// Leaves the world: no more contacts, no exit callbacks.
  void OnDisable() override;

  /// The geometry (offset not yet applied).
  virtual Collider2DShape shape() const = 0;

 protected:
  /// Subclasses call this when their geometry changed: the world rebuilds the shape at once.
  void ShapeChanged();

 private:
  friend class physics2d_internal::World2D;
  ENGINE_REGISTRY_ACCESS;

  bool isTrigger_ = false;
  Vector2 offset_;
  std::unique_ptr<physics2d_internal::Collider2DState> state_;
};

}  // namespace engine
