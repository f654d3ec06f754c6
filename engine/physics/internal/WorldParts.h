// Helpers the files of the 3D world share: from Bullet's objects and shapes back to the
// colliders and bodies they stand for, and the world's Bullet filters. Engine-internal.
#pragma once

#include <cmath>

#include "engine/physics/internal/World.h"

namespace engine::physics_internal {

/// The collider a shape was built for (null for a body's compound or a query shape).
inline const ColliderState* StateOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<const ColliderState*>(shape->getUserPointer()) : nullptr;
}
/// The collider a wrapper belongs to: a compound child, or a triangle inside a mesh, is found by walking up
/// to the first shape that carries a collider.
inline const ColliderState* StateOfWrapper(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const ColliderState* s = StateOfShape(w->getCollisionShape())) return s;
  return nullptr;
}
/// What a Bullet object stands for (null for objects the world did not make).
inline const ObjectTag* TagOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

/// A pure translation.
inline btTransform Offset(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

/// Two world scales equal enough to keep a built shape.
inline bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

/// Points every Bullet world at the contact stamping and compound child filters.
void InstallContactCallbacks();

/// Object-level filter of Bullet's narrow phase: the pair rules, and nothing between two sleepers.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, World* world) : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  World* world_;
};

/// Broad-phase filter: the structural rules only (same body, two static colliders); everything that can
/// change without the world hearing of it (layers, triggers) is checked each step.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace engine::physics_internal
