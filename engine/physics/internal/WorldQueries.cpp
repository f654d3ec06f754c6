// The 3D world's queries: rays, sphere sweeps and overlaps against the world (each syncs first),
// the hits they give with triangle and texture coordinate, and the queries of one collider alone.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"
#include "engine/physics/internal/WorldParts.h"

namespace engine::physics_internal {

namespace {

// Whether a query accepts a collider.
bool Accepts(const ColliderState& s, int mask, bool hitTriggers) {
  // Layer n is bit n of the mask: a collider on layer 3 passes when the mask contains 8 (1 << 3).
  // The layer and the trigger flag are read from the live objects at each call, so no cached copy
  // can go stale.
  int layer = s.collider->gameObject()->layer();
  if (!(mask & (1 << layer))) return false;
  return hitTriggers || !s.collider->isTrigger();
}

// Coarse filter, run per object before any shape test. An object without a tag is refused. One
// tagged with a body but no collider passes whatever the mask, because its children may be on
// different layers; the callbacks therefore have to call Accepts again on the collider they
// resolve.
bool ObjectAccepts(const btCollisionObject* o, int mask, bool hitTriggers) {
  const ObjectTag* t = TagOf(o);
  if (!t) return false;
  if (t->collider) return Accepts(*World::StateOf(t->collider), mask, hitTriggers);
  return true;  // a body's compound: its children are checked hit by hit
}

}  // namespace

// Turns a possibly infinite reach into a finite one, since the queries compute an end point from
// it and scale Bullet's hit fractions by it. The farthest point of a box is one of its corners, so
// nothing inside lies beyond. With a box from -10 to 10 on each axis and the origin at its centre,
// far is about 17.3: an infinite reach becomes 18.3, while a reach of 5 stays 5.
float World::CapDistance(const Vector3& origin, float maxDistance) const {
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  float far = 0.0f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose min or max per axis: i = 5 (binary 101) is max x, min y, max
    // z.
    btVector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z());
    far = std::max(far, (corner - ToBt(origin)).length());
  }
  return std::min(maxDistance, far + 1.0f);
}

// Finds the collider behind a Bullet hit. A null hit.state on return means none could be found,
// and the caller must drop the hit. The triangle stays -1 unless the object is tagged with a
// concave collider.
void World::ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                       RawHit& hit) const {
  hit.state = nullptr;
  hit.triangle = -1;
  const ObjectTag* t = TagOf(object);
  if (!t) return;
  if (t->collider) {
    hit.state = t->collider->state_.get();
    if (hit.state && hit.state->concave && info) hit.triangle = info->m_triangleIndex;
    return;
  }
  if (t->body && t->body->state_ && t->body->state_->single) {
    hit.state = t->body->state_->single;
    return;
  }
  if (t->body && t->body->state_ && t->body->state_->compound && info) {
    btCompoundShape& compound = *t->body->state_->compound;
    // For a compound, Bullet reports the child's index in the triangle field, so here the number
    // selects a child shape and must not be passed on as a mesh triangle.
    int child = info->m_triangleIndex;
    if (child >= 0 && child < compound.getNumChildShapes())
      hit.state = const_cast<ColliderState*>(StateOfShape(compound.getChildShape(child)));
  }
}

namespace {
// Nearest first; one hit per collider (a mesh reports each triangle it crosses).
void SortAndUnique(std::vector<RawHit>& hits) {
  // Sorting has to come before the duplicates are dropped, because the first hit seen of each
  // collider is the one kept. Hits A at 2, B at 3 and A at 5 become A at 2, B at 3. Equal
  // distances fall back to seq, so ties don't depend on the order Bullet visits objects. Every hit
  // must have a non-null state.
  std::stable_sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.state->seq < b.state->seq;
  });
  std::set<const ColliderState*> seen;
  std::vector<RawHit> out;
  // Walks the sorted hits and not the set, which is ordered by pointer.
  for (const RawHit& h : hits)
    if (seen.insert(h.state).second) out.push_back(h);
  hits.swap(out);
}
}  // namespace

std::vector<RawHit> World::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  int mask, bool hitTriggers) {
  Sync(false);
  Vector3 dir = direction.normalized();
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f) || dir == Vector3::zero()) return {};
  float length = CapDistance(origin, maxDistance);
  struct Callback : btCollisionWorld::RayResultCallback {
    const World* world = nullptr;
    int mask = 0;
    bool hitTriggers = true;
    float length = 0.0f;
    btVector3 from, to;
    std::vector<RawHit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ObjectAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      RawHit h;
      world->ResolveHit(r.m_collisionObject, r.m_localShapeInfo, h);
      // The object filter lets bodies through unchecked, so layer and trigger are tested here on
      // the collider actually hit.
      if (!h.state || !Accepts(*h.state, mask, hitTriggers)) return m_closestHitFraction;
      // The fraction is relative to the segment from..to, so length must be the same value that
      // placed the end point: a fraction of 0.25 on a length of 20 is a distance of 5.
      h.distance = r.m_hitFraction * length;
      h.point = from.lerp(to, r.m_hitFraction);
      h.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (h.normal.length2() > 0) h.normal.normalize();
      hits.push_back(h);
      return m_closestHitFraction;  // keep going: every collider on the ray is wanted
    }
  } cb;
  cb.world = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.length = length;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + dir * length);
  dynamics_->rayTest(cb.from, cb.to, cb);
  SortAndUnique(cb.hits);
  // cb.hits is a member, not a local variable, so without the move the vector would be copied.
  return std::move(cb.hits);
}

std::vector<RawHit> World::SphereSweepAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int mask, bool hitTriggers) {
  Sync(false);
  Vector3 dir = direction.normalized();
  if (!(maxDistance > 0.0f) || dir == Vector3::zero()) return {};
  // The radius is added because a sphere reaches past its centre, then the sum is clamped again so
  // it can't exceed the caller's limit: with maxDistance 5 and radius 1 it goes 5, 6, then back to
  // 5.
  float length = CapDistance(origin, maxDistance) + std::max(radius, 0.0f);
  length = std::min(length, maxDistance);
  // A zero or negative radius becomes a tiny sphere, so the sweep then acts nearly like a ray.
  btSphereShape sphere(std::max(radius, 1e-4f));
  struct Callback : btCollisionWorld::ConvexResultCallback {
    const World* world = nullptr;
    int mask = 0;
    bool hitTriggers = true;
    float length = 0.0f;
    std::vector<RawHit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ObjectAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      RawHit h;
      world->ResolveHit(r.m_hitCollisionObject, r.m_localShapeInfo, h);
      if (!h.state || !Accepts(*h.state, mask, hitTriggers)) return m_closestHitFraction;
      h.distance = r.m_hitFraction * length;
      // Despite the field's name, Bullet gives this point in world space for convex sweeps, so it
      // isn't transformed, unlike the normal.
      h.point = r.m_hitPointLocal;
      h.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (h.normal.length2() > 0) h.normal.normalize();
      hits.push_back(h);
      // Returning the fraction unchanged stops Bullet from cutting the sweep short at this hit, so
      // colliders farther along are still reported.
      return m_closestHitFraction;
    }
  } cb;
  cb.world = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.length = length;
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  dynamics_->convexSweepTest(&sphere, from, to, cb, 0.0f);
  SortAndUnique(cb.hits);
  return std::move(cb.hits);
}

// Tests a temporary object that is not added to the world. firstOnly saves work but doesn't
// promise a single result: objects after the first find are skipped, yet the one being tested can
// still add several of its children.
std::vector<Collider*> World::Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                                      bool hitTriggers, bool firstOnly) {
  Sync(false);
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  struct Callback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    int mask = 0;
    bool hitTriggers = true;
    bool firstOnly = false;
    std::set<ColliderState*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (firstOnly && !found.empty()) return false;
      return ObjectAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Distance is negative for penetration and positive for a gap. Bullet can report points that
      // are merely close, so anything beyond a tiny tolerance is not an overlap.
      if (cp.getDistance() > 1e-5f) return 0;
      // The probe can arrive on either side of the pair.
      const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
      auto* s = const_cast<ColliderState*>(StateOfWrapper(other));
      if (!s) {
        const ObjectTag* t = TagOf(other->getCollisionObject());
        if (t && t->collider) s = World::StateOf(t->collider);
      }
      if (s && Accepts(*s, mask, hitTriggers)) found.insert(s);
      return 0;
    }
  } cb;
  cb.probe = &probe;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.firstOnly = firstOnly;
  dynamics_->contactTest(&probe, cb);
  std::vector<ColliderState*> states(cb.found.begin(), cb.found.end());
  // The set removes repeated contact points but orders by address; sorting by seq makes the result
  // order repeatable.
  std::sort(states.begin(), states.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->seq < b->seq; });
  std::vector<Collider*> out;
  out.reserve(states.size());
  for (ColliderState* s : states) out.push_back(s->collider);
  return out;
}

namespace {
// Weights of a, b and c at p, in that order and summing to 1; a point off the plane is treated as
// its projection. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,0.5,0), v is 0.25 and w
// is 0.5, giving (0.25, 0.25, 0.5). A triangle with almost no area would divide by nearly zero, so
// all the weight goes to a.
Vector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
  float denom = d00 * d11 - d01 * d01;
  if (std::fabs(denom) < 1e-20f) return {1, 0, 0};
  float v = (d11 * d20 - d01 * d21) / denom;
  float w = (d00 * d21 - d01 * d20) / denom;
  return {1.0f - v - w, v, w};
}
}  // namespace

void World::FillHit(RaycastHit& hit, Collider* collider, const MeshData* mesh, bool concave,
                    const btTransform& pose, const btVector3& point, const btVector3& normal, float distance,
                    int triangle) {
  Vector2 uv;
  Vector3 bary;
  int tri = -1;
  // All three indices must exist: triangle 2 uses entries 6, 7 and 8, so at least 9 are needed.
  // Otherwise the hit is still filled, with triangle -1 and default coordinates.
  if (concave && mesh && triangle >= 0 && static_cast<std::size_t>(triangle) * 3 + 2 < mesh->indices.size()) {
    tri = triangle;
    // A btTransform holds no scale, so the mesh positions must already include the collider's
    // scale for the weights to match.
    btVector3 local = pose.inverse() * point;
    auto vertex = [&](int i) {
      const float* v = &mesh->positions[static_cast<std::size_t>(i) * 3];
      return btVector3(v[0], v[1], v[2]);
    };
    int i0 = mesh->indices[static_cast<std::size_t>(tri) * 3];
    int i1 = mesh->indices[static_cast<std::size_t>(tri) * 3 + 1];
    int i2 = mesh->indices[static_cast<std::size_t>(tri) * 3 + 2];
    bary = Barycentric(local, vertex(i0), vertex(i1), vertex(i2));
    if (!mesh->uv.empty()) {
      const auto& u = mesh->uv;
      uv = u[static_cast<std::size_t>(i0)] * bary.x + u[static_cast<std::size_t>(i1)] * bary.y +
           u[static_cast<std::size_t>(i2)] * bary.z;
    }
  }
  RaycastHitBuilder::Set(hit, collider, FromBt(point), FromBt(normal), distance, tri, uv, bary);
}

// Needs a raw hit with a resolved state, which both RayAll and SphereSweepAll ensure. The pose
// matters just for concave meshes, where the point is taken back to local space.
void World::Fill(RaycastHit& hit, const RawHit& raw) {
  const ColliderState& s = *raw.state;
  btTransform pose = s.object ? s.object->getWorldTransform() : btTransform::getIdentity();
  FillHit(hit, s.collider, s.mesh.get(), s.concave, pose, raw.point, raw.normal, raw.distance, raw.triangle);
}

// ---------------------------------------------------------------------------------------------
// One collider alone

bool World::RaycastCollider(const Collider* collider, const Ray& ray, float maxDistance, RaycastHit& hit) {
  // Builds a throwaway shape from the collider's current description and pose, so it neither syncs
  // nor touches the Bullet world, and ignores layers and the trigger flag. Each call pays for
  // building the shape.
  Vector3 dir = ray.direction().normalized();
  if (!(maxDistance > 0.0f) || dir == Vector3::zero()) return false;
  ColliderShape desc = collider->shape();
  std::unique_ptr<MeshData> mesh;
  bool concave = false;
  float volume = 0.0f;
  std::unique_ptr<btCollisionShape> shape =
      BuildShape(desc, collider->transform()->lossyScale(), mesh, concave, volume);
  btTransform pose = ColliderPose(collider, desc);
  // An infinite ray is cut to the distance to the box's centre plus its full diagonal plus 1,
  // which passes the whole shape. A box of side 1 centred 10 away gives about 12.7.
  if (!std::isfinite(maxDistance)) {
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    maxDistance = (ToBt(ray.origin()) - (mn + mx) * 0.5f).length() + (mx - mn).length() + 1.0f;
  }
  btVector3 from = ToBt(ray.origin()), to = ToBt(ray.origin() + dir * maxDistance);
  btCollisionObject object;
  object.setCollisionShape(shape.get());
  object.setWorldTransform(pose);
  struct Callback : btCollisionWorld::RayResultCallback {
    // Starts above the valid range of 0 to 1, so the first hit is accepted.
    float fraction = 2.0f;
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      if (r.m_hitFraction >= fraction) return m_closestHitFraction;
      fraction = r.m_hitFraction;
      // Lowering Bullet's own fraction lets it skip farther candidates; setting m_collisionObject
      // below is what makes hasHit() true.
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return m_closestHitFraction;
    }
  } cb;
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(fromT, toT, &object, shape.get(), pose, cb);
  if (!cb.hasHit()) return false;
  if (cb.normal.length2() > 0) cb.normal.normalize();
  FillHit(hit, const_cast<Collider*>(collider), mesh.get(), concave, pose, from.lerp(to, cb.fraction),
          cb.normal, cb.fraction * maxDistance, concave ? cb.triangle : -1);
  return true;
}

// Measures from a zero-radius sphere at p to the hull. No points, no result, or a p inside or
// touching the hull all return p itself.
Vector3 World::ClosestOnHull(const std::vector<Vector3>& worldPoints, const Vector3& p) {
  if (worldPoints.empty()) return p;
  btConvexHullShape hull;
  // Passing false delays the bounds update, which is then done once after the loop and not per
  // point.
  for (const Vector3& v : worldPoints) hull.addPoint(ToBt(v), false);
  hull.recalcLocalAabb();
  // Bullet's default margin would push the surface outwards and shift the answer.
  hull.setMargin(0.0f);
  btSphereShape point(0.0f);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  // The order matters: the collector's point lies on the second shape, so the hull has to be
  // second. Its vertices are already in world space, hence its identity transform.
  btGjkPairDetector gjk(&point, &hull, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(p));
  input.m_transformB = btTransform::getIdentity();
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  if (!out.m_hasResult || out.m_distance <= 0.0f) return p;
  return FromBt(out.m_pointInWorld);
}

}  // namespace engine::physics_internal
