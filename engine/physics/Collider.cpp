// The collider base: registration with the world, trigger switch, and the geometric answers
// (bounds, closest point, single-collider raycast) computed from the collider's own pose.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

namespace engine {

using physics_internal::PhysicsService;
using physics_internal::World;

namespace {

// Computes bounds and closest points directly from a collider's shape description and pose, and
// manages its registration with the scene's physics world. The public queries fetch the shape,
// matrix and world scale and pass them to helpers that switch on the shape kind, so these answers
// need no registration. A state with a non-null world marks a registered collider; enabling,
// disabling, shape changes and destruction all test it first. Raycasts are handed to the world's
// single-collider routine.
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// A capsule's core segment and radius in world space.
void CapsuleSegment(const ColliderShape& s, const Matrix4x4& m, const Vector3& scale, Vector3& p0,
                    Vector3& p1, float& radius) {
  // The direction field is registered directly, without the setter's check, and a bad index would
  // write outside dir.
  int axis = std::clamp(s.direction, 0, 2);
  Vector3 dir;
  dir[axis] = 1.0f;
  // The caps stay round under uneven scale, so the larger cross-axis factor wins: along Y with
  // scale (2, 1, 3), a radius of 0.5 becomes 1.5.
  float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
  radius = std::fabs(s.radius) * across;
  Vector3 c = m.MultiplyPoint3x4(s.center);
  Vector3 axisWorld = m.MultiplyVector(dir);
  float halfLength = std::fabs(s.height) * 0.5f * axisWorld.magnitude();
  // Height includes the caps, so the core is what remains after the radius. When the radius
  // exceeds half the height, the core shrinks to zero and the capsule becomes a sphere.
  float core = std::max(0.0f, halfLength - radius);
  Vector3 unit = axisWorld.normalized();
  p0 = c - unit * core;
  p1 = c + unit * core;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Clamping keeps the result between the ends. A zero-length segment, as from a capsule shrunk to
  // a sphere, would divide by zero and so uses a.
  float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

Bounds ShapeBounds(const ColliderShape& s, const Matrix4x4& m, const Vector3& scale) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3(std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)) * 0.5f;
      Bounds b(m.MultiplyPoint3x4(s.center), Vector3::zero());
      for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis; i = 5 gives +x, −y, +z. Transforming
        // all eight corners keeps the box correct under rotation.
        Vector3 corner = s.center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                            (i & 4) ? half.z : -half.z);
        b.Encapsulate(m.MultiplyPoint3x4(corner));
      }
      return b;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::fabs(s.radius) * MaxAbs(scale);
      // Bounds takes a full size, hence twice the radius.
      return Bounds(m.MultiplyPoint3x4(s.center), Vector3::one() * (2.0f * r));
    }
    case ColliderShape::Kind::Capsule: {
      Vector3 p0, p1;
      float r = 0.0f;
      CapsuleSegment(s, m, scale, p0, p1, r);
      Bounds b(p0, Vector3::one() * (2.0f * r));
      // The boxes around the two end spheres together also enclose the cylinder between them.
      b.Encapsulate(Bounds(p1, Vector3::one() * (2.0f * r)));
      return b;
    }
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh: {
      if (s.vertices.empty()) return Bounds(m.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
      // Starting from a real vertex keeps the object's origin out of the box when the mesh lies
      // away from it.
      Bounds b(m.MultiplyPoint3x4(s.vertices[0]), Vector3::zero());
      for (const Vector3& v : s.vertices) b.Encapsulate(m.MultiplyPoint3x4(v));
      return b;
    }
  }
  return Bounds();
}

Vector3 ShapeClosestPoint(const Collider& c, const ColliderShape& s, const Matrix4x4& m, const Vector3& scale,
                          const Vector3& p) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // In local space the box is axis-aligned, so nearest means clamping each coordinate. An
      // inside point is returned as given, avoiding rounding from the trip through the inverse
      // matrix.
      Vector3 local = m.inverse().MultiplyPoint3x4(p);
      Vector3 half = Vector3(std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)) * 0.5f;
      Vector3 lo = s.center - half, hi = s.center + half;
      if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y && local.z >= lo.z &&
          local.z <= hi.z)
        return p;
      Vector3 clamped(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y),
                      std::clamp(local.z, lo.z, hi.z));
      return m.MultiplyPoint3x4(clamped);
    }
    case ColliderShape::Kind::Sphere: {
      Vector3 center = m.MultiplyPoint3x4(s.center);
      float r = std::fabs(s.radius) * MaxAbs(scale);
      Vector3 d = p - center;
      float len = d.magnitude();
      // This also catches a point exactly at the centre, so the division below never sees zero.
      // With radius 2 and distance 5, d is scaled by 0.4.
      if (len <= r) return p;
      return center + d * (r / len);
    }
    case ColliderShape::Kind::Capsule: {
      Vector3 p0, p1;
      float r = 0.0f;
      CapsuleSegment(s, m, scale, p0, p1, r);
      // From the nearest core point onwards, the capsule is handled like a sphere.
      Vector3 q = ClosestOnSegment(p0, p1, p);
      Vector3 d = p - q;
      float len = d.magnitude();
      if (len <= r) return p;
      return q + d * (r / len);
    }
    case ColliderShape::Kind::ConvexMesh: {
      std::vector<Vector3> points;
      points.reserve(s.vertices.size());
      // Vertices go to world space first, so scale is included when distances are compared.
      for (const Vector3& v : s.vertices) points.push_back(m.MultiplyPoint3x4(v));
      return World::ClosestOnHull(points, p);
    }
    case ColliderShape::Kind::Mesh:
      Log::Warning(
          "ClosestPoint works only on box, sphere, capsule and convex mesh colliders ('" + c.name() + "').",
          &c);
      return p;
  }
  return p;
}

}  // namespace

Collider::Collider() = default;

// The world must not keep a pointer to a dead collider. The derived part is already gone here, so
// shape() can no longer be called.
Collider::~Collider() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Outside a world there is nothing to rebuild, so setters may be called at any time.
  if (state_ && state_->world) state_->world->ColliderChanged(this);
}

void Collider::OnEnable() {
  // Prevents a second registration; if the scene has no world, the collider simply stays
  // unregistered.
  if (state_ && state_->world) return;
  if (World* w = PhysicsService::Get().WorldOf(gameObject()->scene())) w->AddCollider(this);
}

void Collider::OnDisable() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the body recorded in the state is used; otherwise the hierarchy is searched.
  if (state_ && state_->world) return state_->body;
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  Transform* t = transform();
  return ShapeBounds(shape(), t->localToWorldMatrix(), t->lossyScale());
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  Transform* t = transform();
  return ShapeClosestPoint(*this, shape(), t->localToWorldMatrix(), t->lossyScale(), position);
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider* collider, const Vector3& position,
                              const Quaternion& rotation) {
  if (!collider) return point;
  // Only position and rotation are replaced; the scale is still the collider's own.
  Vector3 scale = collider->transform()->lossyScale();
  return ShapeClosestPoint(*collider, collider->shape(), Matrix4x4::TRS(position, rotation, scale), scale,
                           point);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  return World::RaycastCollider(this, ray, maxDistance, hitInfo);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Collider) {
  type.Base<Behaviour>();
  type.Field("isTrigger", &Collider::isTrigger_);
  type.Method("set_isTrigger", &Collider::set_isTrigger);
}
