// The 2D collider base: registration, trigger and offset switches, bounds and point tests.
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/World2D.h"

namespace engine {

using physics2d_internal::Physics2DService;
using physics2d_internal::World2D;

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // The world must let go of this pointer before the object dies; a collider without a state or
  // world has nothing to leave.
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

void Collider2D::set_isTrigger(bool value) {
  // An unchanged value returns early, so the world is not asked to rebuild the shape for nothing.
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider2D::set_offset(const Vector2& value) {
  offset_ = value;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (state_ && state_->world) state_->world->ColliderChanged(this);
}

void Collider2D::OnEnable() {
  // Already registered, so a repeated enable must not add the collider a second time.
  if (state_ && state_->world) return;
  if (World2D* w = Physics2DService::Get().WorldOf(gameObject()->scene())) w->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While registered, the body recorded in the state answers; otherwise the hierarchy is searched.
  if (state_ && state_->world) return state_->body;
  return GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
  Collider2DShape s = shape();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Vector3 scale = transform()->lossyScale();
  // A circle stays a circle under uneven scale by taking the larger axis: scale (2, -3) with
  // radius 0.5 gives a world radius of 1.5.
  float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  bool any = false;
  Bounds b;
  // The first point replaces the default box, so the result covers only points of the shape.
  auto add = [&](Vector3 p) {
    if (!any) {
      b = Bounds(p, Vector3::zero());
      any = true;
    } else {
      b.Encapsulate(p);
    }
  };
  // The offset is added before the matrix, so it rotates and scales with the object.
  for (const auto& poly : s.polygons)
    for (const Vector2& p : poly) add(m.MultiplyPoint3x4(Vector3(p + offset_)));
  for (const auto& circle : s.circles) {
    Vector3 c = m.MultiplyPoint3x4(Vector3(circle.center + offset_));
    float r = std::fabs(circle.radius) * radiusScale;
    add(c - Vector3(r, r, 0));
    add(c + Vector3(r, r, 0));
  }
  // A shape without points collapses to a zero-size box at the object's position.
  if (!any) return Bounds(transform()->position(), Vector3::zero());
  return b;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  // The test runs on the fixtures, so an unregistered collider contains no point.
  if (!state_ || !state_->world) return false;
  for (b2Fixture* f : state_->fixtures)
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Collider2D) {
  type.Base<Behaviour>();
  type.Field("isTrigger", &Collider2D::isTrigger_);
  type.Field("offset", &Collider2D::offset_);
  type.Method("set_isTrigger", &Collider2D::set_isTrigger);
}
