// The sphere push on collision.
#include "components/physics/AddForceOnCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Answers the start of a collision with one sphere query around MyRigidbody and an outward push on
// the body above each collider found. What was hit, and where, plays no part. The push does not
// weaken with distance, and a body is pushed once per collider found, so one with three colliders
// in the sphere gets three pushes.
void AddForceOnCollision::Reset() {
  MyRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void AddForceOnCollision::OnCollisionEnter(const engine::Collision&) {
  if (!MyRigidbody) return;
  const engine::Vector3 centre = MyRigidbody->position();
  const int mask = UseCastMask ? static_cast<int>(CastMask) : engine::Physics::AllLayers;
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, CastSphereRadius, mask)) {
    if (!c) continue;
    auto* body = c->GetComponentInParent<engine::Rigidbody>();
    // The self test compares bodies, not objects, so colliders on children of MyRigidbody are
    // skipped too.
    if (!body || (IgnoreSelf && body == MyRigidbody.get())) continue;
    const engine::Vector3 d = body->position() - centre;
    if (d.sqrMagnitude() <= 0) continue;  // a body at the very centre has no direction
    // Only the direction of d counts: offsets (2, 0, 0) and (0.5, 0, 0) both give (100, 0, 0) at
    // the default ForceAmount.
    body->AddForce(d.normalized() * ForceAmount, ForceMode);
  }
}

void AddForceOnCollision::OnDrawGizmosSelected() {
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawWireSphere(transform()->position(), CastSphereRadius);
}

ENGINE_REGISTER_TYPE(AddForceOnCollision) {
  using T = AddForceOnCollision;
  type.Base<engine::Behaviour>();
  type.Field("MyRigidbody", &T::MyRigidbody);
  type.Field("ForceAmount", &T::ForceAmount);
  type.Field("ForceMode", &T::ForceMode);
  type.Field("UseCastMask", &T::UseCastMask);
  type.Field("CastMask", &T::CastMask);
  type.Field("CastSphereRadius", &T::CastSphereRadius);
  type.Field("IgnoreSelf", &T::IgnoreSelf);
  type.Reset(&T::Reset);
}
