// The 3D world on Bullet: bodies as rigid bodies with a compound of their solid colliders,
// static colliders, triggers and meshes on kinematic bodies as their own collision objects;
// contacts collected from Bullet's manifolds after each step and dispatched in collider order.
#include "engine/physics/internal/ContactDispatch.h"
#include "engine/physics/internal/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/scene/Scene.h"

namespace engine::physics_internal {

namespace {

// Surfaces closer than this count as touching (contacts and triggers alike).
constexpr float kContactOffset = 0.01f;
// Default friction of every collider.
constexpr float kFriction = 0.6f;

const ColliderState* StateOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<const ColliderState*>(shape->getUserPointer()) : nullptr;
}
// The collider a wrapper belongs to: a compound child, or a triangle inside a mesh, is found by
// walking up to the first shape that carries a collider.
const ColliderState* StateOfWrapper(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const ColliderState* s = StateOfShape(w->getCollisionShape())) return s;
  return nullptr;
}
const ObjectTag* TagOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

// Contact points remember which colliders made them: Bullet's own part indices are overwritten
// with −(id + 2), which no child or triangle index can equal.
int StampOf(const ColliderState* s) { return -(s->id + 2); }
int IdOfStamp(int index) { return index <= -2 ? -index - 2 : 0; }

bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int) {
  if (const ColliderState* s = StateOfWrapper(w0)) cp.m_index0 = StampOf(s);
  if (const ColliderState* s = StateOfWrapper(w1)) cp.m_index1 = StampOf(s);
  return false;
}

// Compound children are filtered one by one (layers differ between colliders of one body).
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderState* sa = StateOfShape(a);
  const ColliderState* sb = StateOfShape(b);
  if (!sa || !sb || !sa->world) return true;
  return sa->world->PairAllowed(*sa, *sb);
}

void InstallCallbacks() {
  gContactAddedCallback = &ContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

btTransform Offset(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

float AabbVolume(const btCollisionShape& shape) {
  btVector3 mn, mx;
  shape.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(0.0f, d.x()) * std::max(0.0f, d.y()) * std::max(0.0f, d.z());
}

// Whether a query accepts a collider.
bool Accepts(const ColliderState& s, int mask, bool hitTriggers) {
  int layer = s.collider->gameObject()->layer();
  if (!(mask & (1 << layer))) return false;
  return hitTriggers || !s.collider->isTrigger();
}

bool ObjectAccepts(const btCollisionObject* o, int mask, bool hitTriggers) {
  const ObjectTag* t = TagOf(o);
  if (!t) return false;
  if (t->collider) return Accepts(*World::StateOf(t->collider), mask, hitTriggers);
  return true;  // a body's compound: its children are checked hit by hit
}

}  // namespace

/// Object-level filter of Bullet's narrow phase: the pair rules, and nothing between two sleepers.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, World* world) : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    if (!ta || !tb) return btCollisionDispatcher::needsCollision(a, b);
    if (!world_->ObjectPairAllowed(*ta, *tb)) return false;
    return World::Awake(*ta) || World::Awake(*tb);
  }

 private:
  World* world_;
};

/// Broad-phase filter: the structural rules only (same body, two static colliders); everything
/// that can change without the world hearing of it (layers, triggers) is checked each step.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ObjectTag* t0 = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectTag* t1 = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!t0 || !t1) return true;
    if (t0->body && t0->body == t1->body) return false;
    return t0->body || t1->body;
  }
};

// ---------------------------------------------------------------------------------------------
// Construction

World::World(PhysicsService& service, bool isDefault) : service_(service), isDefault_(isDefault) {
  InstallCallbacks();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Pairs of moved objects are found once per step, not at every move of the sync.
  broadphase_->m_deferedcollide = true;
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  filter_ = std::make_unique<PairFilter>();
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(ToBt(service_.gravity));
  // Still objects keep their boxes: the sync updates what moved.
  dynamics_->setForceUpdateAllAabbs(false);
}

World::~World() {
  DetachAll();
  dynamics_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

void World::DetachAll() {
  std::vector<Collider*> colliders = colliders_;
  for (Collider* c : colliders) RemoveCollider(c);
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* b : bodies) RemoveBody(b);
  pairs_.clear();
}

// ---------------------------------------------------------------------------------------------
// Shapes

std::unique_ptr<btCollisionShape> World::BuildShape(const ColliderShape& desc, const Vector3& worldScale,
                                                    std::unique_ptr<MeshData>& mesh, bool& concave,
                                                    float& volume) {
  Vector3 s = Abs(worldScale);
  concave = false;
  mesh.reset();
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(Abs(desc.size), s) * 0.5f;
      half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A small margin: Bullet rounds box edges by it, and queries should see sharp boxes.
      box->setMargin(std::min(0.01f, 0.2f * std::min({half.x, half.y, half.z})));
      volume = 8.0f * half.x * half.y * half.z;
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(1e-4f, std::fabs(desc.radius) * std::max({s.x, s.y, s.z}));
      volume = 4.18879f * r * r * r;
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      float axial = s[axis];
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = std::max(1e-4f, std::fabs(desc.radius) * across);
      float cylinder = std::max(0.0f, std::fabs(desc.height) * axial - 2.0f * r);
      volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh: {
      if (desc.vertices.empty() || (desc.kind == ColliderShape::Kind::Mesh && desc.triangles.size() < 3)) {
        volume = 0.0f;
        return std::make_unique<btEmptyShape>();
      }
      auto data = std::make_unique<MeshData>();
      data->positions.reserve(desc.vertices.size() * 3);
      for (const Vector3& v : desc.vertices) {
        data->positions.push_back(v.x * worldScale.x);
        data->positions.push_back(v.y * worldScale.y);
        data->positions.push_back(v.z * worldScale.z);
      }
      if (desc.uv.size() == desc.vertices.size()) data->uv.assign(desc.uv.begin(), desc.uv.end());
      if (desc.kind == ColliderShape::Kind::ConvexMesh) {
        auto hull = std::make_unique<btConvexHullShape>(data->positions.data(),
                                                        static_cast<int>(desc.vertices.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        hull->setMargin(0.001f);
        hull->optimizeConvexHull();
        hull->initializePolyhedralFeatures();
        volume = AabbVolume(*hull);
        mesh = std::move(data);
        return hull;
      }
      int vertexCount = static_cast<int>(desc.vertices.size());
      for (std::size_t i = 0; i + 2 < desc.triangles.size(); i += 3) {
        int a = desc.triangles[i], b = desc.triangles[i + 1], c = desc.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        data->indices.insert(data->indices.end(), {a, b, c});
      }
      if (data->indices.empty()) {
        volume = 0.0f;
        return std::make_unique<btEmptyShape>();
      }
      data->array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
          vertexCount, data->positions.data(), static_cast<int>(3 * sizeof(float)));
      auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
      volume = AabbVolume(*shape);
      concave = true;
      mesh = std::move(data);
      return shape;
    }
  }
  return std::make_unique<btEmptyShape>();
}

btTransform World::ColliderPose(const Collider* collider, const ColliderShape& desc) {
  Transform* t = collider->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(desc.center)));
}

// ---------------------------------------------------------------------------------------------
// Registration

Rigidbody* World::FindBody(const Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent()) {
    for (Component* comp : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp);
      if (rb && rb->state_ && rb->state_->world == this) return rb;
    }
  }
  return nullptr;
}

namespace {
// The transforms from a collider's own up to its root: when this chain is unchanged, so is its body.
void ChainOf(Transform* t, std::vector<Transform*>& out) {
  out.clear();
  for (; t; t = t->parent()) out.push_back(t);
}
bool ChainUnchanged(Transform* t, const std::vector<Transform*>& chain) {
  std::size_t i = 0;
  for (; t; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i] != t) return false;
  return i == chain.size();
}
}  // namespace

void World::AddCollider(Collider* c) {
  if (c->state_ && c->state_->world) return;
  c->state_ = std::make_unique<ColliderState>();
  ColliderState& s = *c->state_;
  s.world = this;
  s.id = ++nextId_;
  s.seq = c->creationSeq();
  s.collider = c;
  s.tag.collider = c;
  s.scene = c->gameObject()->scene();
  byId_[s.id] = &s;
  colliders_.push_back(c);
  colliderWatch_.push_back({c->gameObject(), &s.stamp});
  Attach(c, FindBody(c), true);
}

void World::RemoveCollider(Collider* c) {
  if (!c->state_ || c->state_->world != this) return;
  ColliderState& s = *c->state_;
  Detach(c, true);
  DropPairs(s.id);
  byId_.erase(s.id);
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it != colliders_.end()) {
    colliderWatch_.erase(colliderWatch_.begin() + (it - colliders_.begin()));
    colliders_.erase(it);
  }
  c->state_.reset();
}

bool World::NeedsOwnObject(const ColliderState& s, const Rigidbody* body) const {
  return s.collider->isTrigger() || s.concave || !body;
}

void World::Attach(Collider* c, Rigidbody* body, bool rebuild) {
  ColliderState& s = *c->state_;
  ColliderShape desc = c->shape();
  // A dynamic body cannot carry a triangle mesh: it is simulated as the mesh's convex hull.
  if (desc.kind == ColliderShape::Kind::Mesh && body && !body->isKinematic()) {
    if (!s.convexWarned) {
      Log::Warning(
          "Non-convex MeshCollider '" + c->name() +
              "' on a non-kinematic Rigidbody is simulated as its convex hull; set convex or make the body "
              "kinematic.",
          c);
      s.convexWarned = true;
    }
    desc.kind = ColliderShape::Kind::ConvexMesh;
  }
  bool wantConcave = desc.kind == ColliderShape::Kind::Mesh;
  Vector3 scale = c->transform()->lossyScale();
  if (!s.shape || s.concave != wantConcave || !SameScale(scale, s.scale) || s.shapeDirty) {
    s.oldShapes.push_back(std::move(s.shape));
    s.oldMeshes.push_back(std::move(s.mesh));
    s.shape = BuildShape(desc, scale, s.mesh, s.concave, s.volume);
    s.shape->setUserPointer(&s);
    s.scale = scale;
    s.shapeDirty = false;
  }
  s.body = body;
  s.tag.body = body;
  s.stamp = c->transform()->changeStamp();
  ChainOf(c->transform(), s.chain);
  s.childIndex = -1;
  if (!body) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(ColliderPose(c, desc));
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setUserPointer(&s.tag);
    s.object->setFriction(kFriction);
    dynamics_->addCollisionObject(s.object.get(), 1, -1);
    // Not active: Bullet leaves its box alone; the sync moves it when its transform moves.
    s.object->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  BodyState& b = *body->state_;
  b.colliders.push_back(c);
  UpdateLocalPose(s);
  if (NeedsOwnObject(s, body)) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(BodyFrame(body) * s.localToBody);
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setUserPointer(&s.tag);
    s.object->setFriction(kFriction);
    dynamics_->addCollisionObject(s.object.get(), 1, -1);
    // A solid mesh on a kinematic body wakes what it touches; a trigger is moved by the sync.
    s.object->forceActivationState(c->isTrigger() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    return;
  }
  if (rebuild) RebuildBody(body);
}

void World::Detach(Collider* c, bool rebuild) {
  ColliderState& s = *c->state_;
  if (s.object) {
    dynamics_->removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (Rigidbody* body = s.body) {
    auto& list = body->state_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    bool wasChild = s.childIndex >= 0;
    s.childIndex = -1;
    s.body = nullptr;
    s.tag.body = nullptr;
    if (wasChild && rebuild) RebuildBody(body);
  }
}

void World::ColliderChanged(Collider* c) {
  if (!c->state_ || c->state_->world != this) return;
  ColliderState& s = *c->state_;
  Rigidbody* body = s.body;
  bool wasChild = s.childIndex >= 0;
  Detach(c, false);
  s.shapeDirty = true;
  Rigidbody* target = FindBody(c);
  Attach(c, target, false);
  std::set<Rigidbody*> touched;
  if (body && wasChild) touched.insert(body);
  if (target && s.childIndex < 0 && !s.object) touched.insert(target);
  for (Rigidbody* b : touched)
    if (b->state_ && b->state_->world == this) RebuildBody(b);
  // Old shapes die only after every compound that held them was rebuilt.
  s.oldShapes.clear();
  s.oldMeshes.clear();
}

void World::AddBody(Rigidbody* body) {
  if (body->state_ && body->state_->world) return;
  body->state_ = std::make_unique<BodyState>();
  BodyState& b = *body->state_;
  b.world = this;
  b.body = body;
  b.tag.body = body;
  b.scene = body->gameObject()->scene();
  b.motion = std::make_unique<BodyMotion>();
  Transform* t = body->transform();
  b.motion->pose = btTransform(ToBt(t->rotation()), ToBt(t->position()));
  b.empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(body->isKinematic() ? 0.0f : body->mass(), b.motion.get(),
                                                b.empty.get(), btVector3(0, 0, 0));
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.tag);
  b.rb->setFriction(kFriction);
  b.stamp = t->changeStamp();
  bodies_.push_back(body);
  bodyWatch_.push_back({body->gameObject(), &b.stamp});

  // Colliders below it with no nearer body move over to it.
  std::set<Rigidbody*> touched;
  for (Collider* c : body->GetComponentsInChildren<Collider>(true)) {
    if (!c->state_ || c->state_->world != this || FindBody(c) != body) continue;
    Rigidbody* old = c->state_->body;
    bool wasChild = c->state_->childIndex >= 0;
    Detach(c, false);
    if (old && wasChild) touched.insert(old);
    Attach(c, body, false);
  }
  for (Rigidbody* other : touched) RebuildBody(other);
  RebuildBody(body);
  if (!body->isKinematic()) {
    b.rb->setLinearVelocity(ToBt(body->velocity_));
    b.rb->setAngularVelocity(ToBt(body->angularVelocity_));
  }
  for (Collider* c : b.colliders) {
    c->state_->oldShapes.clear();
    c->state_->oldMeshes.clear();
  }
}

void World::RemoveBody(Rigidbody* body) {
  if (!body->state_ || body->state_->world != this) return;
  BodyState& b = *body->state_;
  if (b.rb->isInWorld()) dynamics_->removeRigidBody(b.rb.get());
  body->velocity_ = FromBt(b.rb->getLinearVelocity());
  body->angularVelocity_ = FromBt(b.rb->getAngularVelocity());
  std::vector<Collider*> cols = b.colliders;
  b.colliders.clear();
  for (Collider* c : cols) {
    ColliderState& s = *c->state_;
    if (s.object) {
      dynamics_->removeCollisionObject(s.object.get());
      s.object.reset();
    }
    s.body = nullptr;
    s.tag.body = nullptr;
    s.childIndex = -1;
  }
  b.rb->setCollisionShape(b.empty.get());
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it != bodies_.end()) {
    bodyWatch_.erase(bodyWatch_.begin() + (it - bodies_.begin()));
    bodies_.erase(it);
  }
  posed_.erase(std::remove(posed_.begin(), posed_.end(), body), posed_.end());
  // The state goes first so that the colliders no longer find this body.
  std::unique_ptr<BodyState> dying = std::move(body->state_);
  std::set<Rigidbody*> touched;
  for (Collider* c : cols) {
    Rigidbody* target = FindBody(c);
    Attach(c, target, false);
    if (target && c->state_->childIndex < 0 && !c->state_->object) touched.insert(target);
  }
  for (Rigidbody* t : touched) RebuildBody(t);
  dying->rb.reset();
  dying->compound.reset();
  for (Collider* c : cols) {
    c->state_->oldShapes.clear();
    c->state_->oldMeshes.clear();
  }
}

void World::BodyChanged(Rigidbody* body, bool kinematicSwitched) {
  if (!body->state_ || body->state_->world != this) return;
  if (!kinematicSwitched) {
    ConfigureBody(body);
    body->state_->rb->activate(true);
    return;
  }
  std::vector<Collider*> cols = body->state_->colliders;
  for (Collider* c : cols) Detach(c, false);
  for (Collider* c : cols) Attach(c, body, false);
  RebuildBody(body);
  for (Collider* c : cols) {
    c->state_->oldShapes.clear();
    c->state_->oldMeshes.clear();
  }
}

void World::CollectSubtree(GameObject* root, std::vector<Rigidbody*>& bodies,
                           std::vector<Collider*>& colliders) {
  for (Rigidbody* b : root->GetComponentsInChildren<Rigidbody>(true))
    if (b->state_ && b->state_->world == this) bodies.push_back(b);
  for (Collider* c : root->GetComponentsInChildren<Collider>(true))
    if (c->state_ && c->state_->world == this) colliders.push_back(c);
}

// ---------------------------------------------------------------------------------------------
// Bodies

btTransform World::BodyFrame(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  const btTransform& com = body->isKinematic() ? b.motion->pose : b.rb->getWorldTransform();
  return com * Offset(-b.com);
}

void World::UpdateLocalPose(ColliderState& s) {
  Transform* bt = s.body->transform();
  btTransform bodyPose(ToBt(bt->rotation()), ToBt(bt->position()));
  s.localToBody = bodyPose.inverse() * ColliderPose(s.collider, s.collider->shape());
}

void World::RebuildBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  btRigidBody& rb = *b.rb;
  btTransform frame =
      rb.isInWorld() ? BodyFrame(body)
                     : btTransform(ToBt(body->transform()->rotation()), ToBt(body->transform()->position()));
  if (rb.isInWorld()) dynamics_->removeRigidBody(&rb);

  std::vector<ColliderState*> solids;
  for (Collider* c : b.colliders)
    if (!c->state_->object) solids.push_back(c->state_.get());
  btVector3 com(0, 0, 0);
  float total = 0.0f;
  for (ColliderState* s : solids) {
    float w = std::max(s->volume, 1e-9f);
    com += s->localToBody.getOrigin() * w;
    total += w;
  }
  if (total > 0.0f) com /= total;
  auto compound = std::make_unique<btCompoundShape>();
  b.single = nullptr;
  btCollisionShape* shape = b.empty.get();
  // One solid collider not turned against the body is the body's shape itself (continuous detection needs a
  // convex shape); otherwise the solid colliders make a compound.
  if (solids.size() == 1 && !solids[0]->concave &&
      std::fabs((Offset(-com) * solids[0]->localToBody).getRotation().getW()) > 0.99999f) {
    b.single = solids[0];
    solids[0]->childIndex = 0;
    shape = solids[0]->shape.get();
  } else {
    for (std::size_t i = 0; i < solids.size(); ++i) {
      compound->addChildShape(Offset(-com) * solids[i]->localToBody, solids[i]->shape.get());
      solids[i]->childIndex = static_cast<int>(i);
    }
    if (!solids.empty()) shape = compound.get();
  }
  b.com = com;
  rb.setCollisionShape(shape);
  b.compound = std::move(compound);
  ConfigureBody(body);
  btTransform comPose = frame * Offset(b.com);
  rb.setWorldTransform(comPose);
  rb.setInterpolationWorldTransform(comPose);
  b.motion->pose = comPose;
  // A body without solid colliders pairs with nothing; its triggers have their own objects.
  dynamics_->addRigidBody(&rb, 1, solids.empty() ? 0 : -1);
  if (body->isKinematic()) {
    // Without solid colliders Bullet has nothing to do for it each step; its triggers are moved by the sync.
    rb.forceActivationState(solids.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  PlaceOwnObjects(body);
}

void World::ConfigureBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  btRigidBody& rb = *b.rb;
  bool kinematic = body->isKinematic_;
  float mass = kinematic ? 0.0f : std::max(body->mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.HasSolids())
      rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball of radius 0.5
  }
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                    : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  rb.setCollisionFlags(flags);
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(body->useGravity_ && !kinematic ? ToBt(service_.gravity) : btVector3(0, 0, 0));
  int c = static_cast<int>(body->constraints_);
  rb.setLinearFactor(btVector3((c & 2) ? 0.0f : 1.0f, (c & 4) ? 0.0f : 1.0f, (c & 8) ? 0.0f : 1.0f));
  rb.setAngularFactor(btVector3((c & 16) ? 0.0f : 1.0f, (c & 32) ? 0.0f : 1.0f, (c & 64) ? 0.0f : 1.0f));
  float sleep = std::sqrt(2.0f * std::max(body->sleepThreshold_, 0.0f));
  rb.setSleepingThresholds(sleep, sleep);
  if (body->collisionDetectionMode_ != CollisionDetectionMode::Discrete && b.HasSolids()) {
    btVector3 mn, mx;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    float smallest = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
    rb.setCcdMotionThreshold(smallest * 0.5f);
    rb.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
  }
  b.dampingDt = -1.0f;
}

void World::GravityChanged() {
  dynamics_->setGravity(ToBt(service_.gravity));
  for (Rigidbody* body : bodies_) {
    btRigidBody& rb = *body->state_->rb;
    rb.setGravity(body->useGravity_ && !body->isKinematic_ ? ToBt(service_.gravity) : btVector3(0, 0, 0));
    rb.activate(true);
  }
}

void World::PlaceOwnObjects(Rigidbody* body) {
  BodyState& b = *body->state_;
  btTransform frame = BodyFrame(body);
  for (Collider* c : b.colliders) {
    ColliderState& s = *c->state_;
    if (!s.object) continue;
    s.object->setWorldTransform(frame * s.localToBody);
    dynamics_->updateSingleAabb(s.object.get());
  }
}

void World::TeleportToTransform(Rigidbody* body) {
  BodyState& b = *body->state_;
  Transform* t = body->transform();
  btTransform com = btTransform(ToBt(t->rotation()), ToBt(t->position())) * Offset(b.com);
  b.motion->pose = com;
  b.rb->setWorldTransform(com);
  if (!body->isKinematic()) {
    b.rb->setInterpolationWorldTransform(com);
    b.rb->activate(true);
  }
  if (b.rb->isInWorld() && b.HasSolids()) dynamics_->updateSingleAabb(b.rb.get());
  MarkPosed(body);
  b.havePoses = false;
}

void World::MarkPosed(Rigidbody* body) {
  BodyState& b = *body->state_;
  if (b.poseChanged) return;
  b.poseChanged = true;
  posed_.push_back(body);
}

void World::SyncBody(Rigidbody* body) {
  BodyState& b = *body->state_;
  std::uint64_t stamp = body->transform()->changeStamp();
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  TeleportToTransform(body);
  PlaceOwnObjects(body);
}

Vector3 World::BodyPosition(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  if (b.hasMovePosition) return b.movePosition;
  return FromBt(BodyFrame(body).getOrigin());
}

Quaternion World::BodyRotation(const Rigidbody* body) const {
  const BodyState& b = *body->state_;
  if (b.hasMoveRotation) return b.moveRotation;
  return FromBt(BodyFrame(body).getRotation());
}

Vector3 World::BodyCenterOfMass(const Rigidbody* body) const { return FromBt(body->state_->com); }

void World::SetBodyPose(Rigidbody* body, const Vector3* position, const Quaternion* rotation) {
  SyncBody(body);
  BodyState& b = *body->state_;
  btTransform frame = BodyFrame(body);
  if (position) {
    frame.setOrigin(ToBt(*position));
    b.hasMovePosition = false;
  }
  if (rotation) {
    frame.setRotation(ToBt(rotation->normalized()));
    b.hasMoveRotation = false;
  }
  btTransform com = frame * Offset(b.com);
  b.motion->pose = com;
  b.rb->setWorldTransform(com);
  if (body->isKinematic()) {
    b.movedByApi = true;
  } else {
    b.rb->setInterpolationWorldTransform(com);
    b.rb->activate(true);
  }
  if (b.rb->isInWorld() && b.HasSolids()) dynamics_->updateSingleAabb(b.rb.get());
  PlaceOwnObjects(body);
}

// ---------------------------------------------------------------------------------------------
// Sync, step, write back

void World::Sync(bool applyMoves) {
  bool all = service_.syncEverything;
  lastSync_ = {};
  std::vector<Rigidbody*> movingBodies;
  for (std::size_t i = 0; i < bodyWatch_.size(); ++i) {
    const Watch& w = bodyWatch_[i];
    Rigidbody* body = bodies_[i];
    std::uint64_t stamp = w.object->transform()->changeStamp();
    if (stamp != *w.stamp || all) {
      *w.stamp = stamp;
      ++lastSync_.bodiesSynced;
      if (Scene* scene = body->gameObject()->scene(); scene != body->state_->scene) {
        if (service_.WorldOf(scene) != this) {
          movingBodies.push_back(body);
          continue;
        }
        body->state_->scene = scene;
      }
      TeleportToTransform(body);
    }
    BodyState& b = *body->state_;
    if (applyMoves && (b.hasMovePosition || b.hasMoveRotation)) {
      btTransform frame = BodyFrame(body);
      if (b.hasMovePosition) frame.setOrigin(ToBt(b.movePosition));
      if (b.hasMoveRotation) frame.setRotation(ToBt(b.moveRotation.normalized()));
      btTransform com = frame * Offset(b.com);
      b.motion->pose = com;
      if (body->isKinematic()) {
        b.movedByApi = true;
      } else {
        b.rb->setWorldTransform(com);
        b.rb->setInterpolationWorldTransform(com);
        b.rb->activate(true);
      }
      b.hasMovePosition = b.hasMoveRotation = false;
      MarkPosed(body);
    }
  }
  std::vector<Collider*> moving, reattach;
  for (std::size_t i = 0; i < colliderWatch_.size(); ++i) {
    const Watch& w = colliderWatch_[i];
    Transform* t = w.object->transform();
    std::uint64_t stamp = t->changeStamp();
    if (stamp == *w.stamp && !all) continue;
    *w.stamp = stamp;
    Collider* c = colliders_[i];
    ColliderState& s = *c->state_;
    ++lastSync_.collidersSynced;
    if (Scene* scene = c->gameObject()->scene(); scene != s.scene) {
      if (service_.WorldOf(scene) != this) {
        moving.push_back(c);
        continue;
      }
      s.scene = scene;
    }
    if (!ChainUnchanged(t, s.chain) || !SameScale(t->lossyScale(), s.scale)) {
      reattach.push_back(c);
      continue;
    }
    if (s.body && s.body->transform() == t) {
      // On the body's own object the collider's pose relative to the body cannot have changed.
      MarkPosed(s.body);
    } else if (s.body) {
      UpdateLocalPose(s);
      BodyState& b = *s.body->state_;
      if (s.childIndex >= 0 && b.single) {
        RebuildBody(s.body);
      } else if (s.childIndex >= 0) {
        b.compound->updateChildTransform(s.childIndex, Offset(-b.com) * s.localToBody, true);
        if (b.rb->isInWorld()) dynamics_->updateSingleAabb(b.rb.get());
      } else {
        MarkPosed(s.body);
      }
    } else if (s.object) {
      s.object->setWorldTransform(ColliderPose(c, c->shape()));
      dynamics_->updateSingleAabb(s.object.get());
    }
  }
  for (Collider* c : reattach) ColliderChanged(c);
  // Own-object colliders follow their bodies' new poses.
  for (std::size_t i = 0; i < posed_.size(); ++i) {
    Rigidbody* body = posed_[i];
    if (!body->state_) continue;
    PlaceOwnObjects(body);
    body->state_->poseChanged = false;
  }
  posed_.clear();
  // Objects that changed scene by reparenting move to their new scene's world.
  for (Rigidbody* body : movingBodies) {
    World* target = service_.WorldOf(body->gameObject()->scene());
    RemoveBody(body);
    if (target) target->AddBody(body);
  }
  for (Collider* c : moving) {
    World* target = service_.WorldOf(c->gameObject()->scene());
    RemoveCollider(c);
    if (target) target->AddCollider(c);
  }
}

void World::ApplyPreStep(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyState& b = *body->state_;
    btRigidBody& rb = *b.rb;
    b.preStepFrame = rb.getWorldTransform() * Offset(-b.com);
    if (body->isKinematic()) {
      b.impulse = b.angularImpulse = btVector3(0, 0, 0);
      continue;
    }
    if (!b.impulse.isZero() || !b.angularImpulse.isZero()) {
      rb.activate(true);
      rb.applyCentralImpulse(b.impulse);
      rb.applyTorqueImpulse(b.angularImpulse);
      b.impulse = b.angularImpulse = btVector3(0, 0, 0);
    }
    // Drag: v ← v / (1 + drag · dt), expressed as Bullet's (1 − damping)^dt.
    if (b.dampingDt != dt || b.dampingDrag != body->drag_ || b.dampingAngular != body->angularDrag_) {
      auto damping = [dt](float drag) {
        return std::clamp(1.0f - std::pow(1.0f + std::max(drag, 0.0f) * dt, -1.0f / dt), 0.0f, 1.0f);
      };
      rb.setDamping(damping(body->drag_), damping(body->angularDrag_));
      b.dampingDt = dt;
      b.dampingDrag = body->drag_;
      b.dampingAngular = body->angularDrag_;
    }
    btVector3 w = rb.getAngularVelocity();
    float maxW = std::max(body->maxAngularVelocity_, 0.0f);
    if (w.length2() > maxW * maxW) rb.setAngularVelocity(w.normalized() * maxW);
    b.preStepVelocity = rb.getLinearVelocity();
  }
}

void World::Step(float dt) {
  if (stepping_) {
    Log::Error(
        "PhysicsScene.Simulate can't be called from inside the same scene's step or contact callbacks.");
    return;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  stepping_ = true;
  Sync(true);
  ApplyPreStep(dt);
  dynamics_->stepSimulation(dt, 0, dt);
  WriteBack();
  std::vector<ContactEvent> events;
  CollectContacts(events);
  dispatching_ = true;
  Dispatch(events);
  dispatching_ = false;
  stepping_ = false;
}

void World::WritePose(Rigidbody* body, const Vector3& position, const Quaternion& rotation) {
  BodyState& b = *body->state_;
  if (!b.havePoses) {
    b.prevPosition = FromBt(b.preStepFrame.getOrigin());
    b.prevRotation = FromBt(b.preStepFrame.getRotation());
    b.havePoses = true;
  } else {
    b.prevPosition = b.currPosition;
    b.prevRotation = b.currRotation;
  }
  b.currPosition = position;
  b.currRotation = rotation;
  Transform* t = body->transform();
  t->SetPositionAndRotation(position, rotation);
  // The body wrote this pose itself: the next sync must not take it for a move by code.
  b.stamp = t->changeStamp();
  for (Collider* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
}

void World::WriteBack() {
  for (Rigidbody* body : bodies_) {
    BodyState& b = *body->state_;
    if (!body->isKinematic()) {
      if (!b.rb->isActive() && b.havePoses) continue;  // asleep: nothing moved
      btTransform frame = BodyFrame(body);
      WritePose(body, FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
      PlaceOwnObjects(body);
    } else if (b.movedByApi) {
      btTransform frame = BodyFrame(body);
      WritePose(body, FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
      b.movedByApi = false;
    } else if (b.havePoses) {
      // Still this step: nothing left to interpolate towards.
      b.prevPosition = b.currPosition;
      b.prevRotation = b.currRotation;
    }
  }
}

void World::Interpolate(float alpha, float dt) {
  for (Rigidbody* body : bodies_) {
    if (body->interpolation_ == RigidbodyInterpolation::None) continue;
    BodyState& b = *body->state_;
    if (!b.havePoses) continue;
    if (!body->isKinematic() && !b.rb->isActive()) continue;
    Transform* t = body->transform();
    // Moved by code since the body last wrote it: the next sync teleports the body there instead.
    if (t->changeStamp() != b.stamp) continue;
    Vector3 p;
    Quaternion q;
    if (body->interpolation_ == RigidbodyInterpolation::Interpolate) {
      p = Vector3::Lerp(b.prevPosition, b.currPosition, alpha);
      q = Quaternion::Slerp(b.prevRotation, b.currRotation, alpha);
    } else {
      p = b.currPosition + FromBt(b.rb->getLinearVelocity()) * (alpha * dt);
      q = b.currRotation;
    }
    t->SetPositionAndRotation(p, q);
    b.stamp = t->changeStamp();
    for (Collider* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
  }
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool World::PairAllowed(const ColliderState& a, const ColliderState& b) const {
  if (a.body && a.body == b.body) return false;
  if (!service_.LayersCollide(a.collider->gameObject()->layer(), b.collider->gameObject()->layer()))
    return false;
  if (a.collider->isTrigger() || b.collider->isTrigger()) return a.body || b.body;
  return (a.body && !a.body->isKinematic()) || (b.body && !b.body->isKinematic());
}

bool World::ObjectPairAllowed(const ObjectTag& a, const ObjectTag& b) const {
  if (a.body && a.body == b.body) return false;
  if (!a.body && !b.body) return false;
  const ColliderState* sa =
      a.collider ? a.collider->state_.get() : (a.body ? a.body->state_->single : nullptr);
  const ColliderState* sb =
      b.collider ? b.collider->state_.get() : (b.body ? b.body->state_->single : nullptr);
  if (sa && sb) return PairAllowed(*sa, *sb);
  // One side is a body's compound of solid colliders; layers are checked child by child.
  if ((a.collider && a.collider->isTrigger()) || (b.collider && b.collider->isTrigger())) return true;
  return (a.body && !a.body->isKinematic()) || (b.body && !b.body->isKinematic());
}

bool World::Awake(const ObjectTag& tag) {
  if (!tag.body) return false;
  if (tag.body->isKinematic()) return true;
  return tag.body->state_ && tag.body->state_->rb->isActive();
}

bool World::Awake(const ColliderState& s) const { return Awake(s.tag); }

ColliderState* World::StateById(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

ColliderState* World::ColliderOfPoint(const btCollisionObject* object, int stampedIndex) const {
  if (int id = IdOfStamp(stampedIndex)) return StateById(id);
  const ObjectTag* t = TagOf(object);
  if (!t) return nullptr;
  if (t->collider) return t->collider->state_.get();
  if (t->body && t->body->state_ && t->body->state_->single) return t->body->state_->single;
  if (t->body && t->body->state_ && t->body->state_->compound) {
    btCompoundShape& compound = *t->body->state_->compound;
    if (stampedIndex >= 0 && stampedIndex < compound.getNumChildShapes())
      return const_cast<ColliderState*>(StateOfShape(compound.getChildShape(stampedIndex)));
  }
  return nullptr;
}

void World::DropPairs(int id) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == id || it->second.b == id)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

namespace {
std::uint64_t PairKey(int a, int b) {
  return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
}

Vector3 VelocityOf(const ColliderState& s) {
  const BodyState* state = s.body ? World::StateOf(s.body) : nullptr;
  if (!state) return Vector3::zero();
  const BodyState& b = *state;
  return FromBt(s.body->isKinematic() ? b.rb->getLinearVelocity() : b.preStepVelocity);
}
}  // namespace

void World::CollectContacts(std::vector<ContactEvent>& events) {
  struct Touch {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals towards a
  };
  std::unordered_map<std::uint64_t, Touch> now;
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      ColliderState* s0 = ColliderOfPoint(m->getBody0(), p.m_index0);
      ColliderState* s1 = ColliderOfPoint(m->getBody1(), p.m_index1);
      if (!s0 || !s1 || s0 == s1 || !PairAllowed(*s0, *s1)) continue;
      bool swap = s0->id > s1->id;
      ColliderState* a = swap ? s1 : s0;
      ColliderState* b = swap ? s0 : s1;
      Touch& touch = now[PairKey(a->id, b->id)];
      touch.a = a;
      touch.b = b;
      touch.trigger = a->collider->isTrigger() || b->collider->isTrigger();
      if (!touch.trigger) {
        ContactPoint cp;
        cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body 1 towards body 0.
        cp.normal = FromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
        cp.separation = p.getDistance();
        touch.points.push_back(cp);
      }
    }
  }

  auto emit = [&](ColliderState* a, ColliderState* b, bool trigger, int phase,
                  const std::vector<ContactPoint>* points) {
    // phase: 0 enter, 1 stay, 2 exit
    using K = ContactEvent::Kind;
    static const K triggerKinds[] = {K::TriggerEnter, K::TriggerStay, K::TriggerExit};
    static const K collisionKinds[] = {K::CollisionEnter, K::CollisionStay, K::CollisionExit};
    Vector3 va = VelocityOf(*a), vb = VelocityOf(*b);
    for (int side = 0; side < 2; ++side) {
      ColliderState* self = side == 0 ? a : b;
      ColliderState* other = side == 0 ? b : a;
      ContactEvent e;
      e.kind = trigger ? triggerKinds[phase] : collisionKinds[phase];
      e.self = Ref<Collider>(self->collider);
      e.other = Ref<Collider>(other->collider);
      GameObject* selfObject = self->collider->gameObject();
      e.selfObject = Ref<GameObject>(selfObject);
      if (self->body && self->body->gameObject() != selfObject)
        e.bodyObject = Ref<GameObject>(self->body->gameObject());
      e.selfSeq = self->seq;
      e.otherSeq = other->seq;
      if (!trigger) {
        std::vector<ContactPoint> pts;
        if (points) {
          pts = *points;
          if (side == 1)
            for (auto& cp : pts) cp.normal = -cp.normal;
        }
        Vector3 rel = side == 0 ? vb - va : va - vb;
        e.collision = Collision(self->collider, other->collider, rel, std::move(pts));
      }
      events.push_back(std::move(e));
    }
  };

  std::unordered_map<std::uint64_t, Pair> next;
  // Pairs in the order their first collider was created, for a deterministic event list.
  std::vector<std::pair<std::uint64_t, Touch*>> ordered;
  ordered.reserve(now.size());
  for (auto& [key, touch] : now) ordered.emplace_back(key, &touch);
  std::sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [key, touchPtr] : ordered) {
    Touch& touch = *touchPtr;
    auto it = pairs_.find(key);
    if (!Awake(*touch.a) && !Awake(*touch.b)) {
      // Sleeping pairs keep their state silently.
      if (it != pairs_.end()) next[key] = it->second;
      continue;
    }
    next[key] = Pair{touch.a->id, touch.b->id, touch.trigger};
    if (it == pairs_.end()) {
      emit(touch.a, touch.b, touch.trigger, 0, &touch.points);
    } else if (it->second.trigger != touch.trigger) {
      emit(touch.a, touch.b, it->second.trigger, 2, nullptr);
      emit(touch.a, touch.b, touch.trigger, 0, &touch.points);
    } else {
      emit(touch.a, touch.b, touch.trigger, 1, &touch.points);
    }
  }
  std::vector<std::uint64_t> gone;
  for (auto& [key, pair] : pairs_)
    if (!now.count(key)) gone.push_back(key);
  std::sort(gone.begin(), gone.end());
  for (std::uint64_t key : gone) {
    const Pair& pair = pairs_[key];
    ColliderState* a = StateById(pair.a);
    ColliderState* b = StateById(pair.b);
    if (!a || !b) continue;
    if (!Awake(*a) && !Awake(*b) && PairAllowed(*a, *b)) {
      next[key] = pair;
      continue;
    }
    emit(a, b, pair.trigger, 2, nullptr);
  }
  pairs_.swap(next);
  std::stable_sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
    if (x.selfSeq != y.selfSeq) return x.selfSeq < y.selfSeq;
    return x.otherSeq < y.otherSeq;
  });
}

void World::Dispatch(std::vector<ContactEvent>& events) {
  physics_detail::DispatchContacts(events, [](Component* c, const ContactEvent& e, Collider* other) {
    using K = ContactEvent::Kind;
    switch (e.kind) {
      case K::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case K::TriggerStay:
        c->OnTriggerStay(other);
        break;
      case K::TriggerExit:
        c->OnTriggerExit(other);
        break;
      case K::CollisionEnter:
        c->OnCollisionEnter(e.collision);
        break;
      case K::CollisionStay:
        c->OnCollisionStay(e.collision);
        break;
      case K::CollisionExit:
        c->OnCollisionExit(e.collision);
        break;
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Queries

float World::CapDistance(const Vector3& origin, float maxDistance) const {
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  float far = 0.0f;
  for (int i = 0; i < 8; ++i) {
    btVector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z());
    far = std::max(far, (corner - ToBt(origin)).length());
  }
  return std::min(maxDistance, far + 1.0f);
}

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
    int child = info->m_triangleIndex;
    if (child >= 0 && child < compound.getNumChildShapes())
      hit.state = const_cast<ColliderState*>(StateOfShape(compound.getChildShape(child)));
  }
}

namespace {
// Nearest first; one hit per collider (a mesh reports each triangle it crosses).
void SortAndUnique(std::vector<RawHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.state->seq < b.state->seq;
  });
  std::set<const ColliderState*> seen;
  std::vector<RawHit> out;
  for (const RawHit& h : hits)
    if (seen.insert(h.state).second) out.push_back(h);
  hits.swap(out);
}
}  // namespace

std::vector<RawHit> World::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  int mask, bool hitTriggers) {
  Sync(false);
  Vector3 dir = direction.normalized();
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
      if (!h.state || !Accepts(*h.state, mask, hitTriggers)) return m_closestHitFraction;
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
  return std::move(cb.hits);
}

std::vector<RawHit> World::SphereSweepAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int mask, bool hitTriggers) {
  Sync(false);
  Vector3 dir = direction.normalized();
  if (!(maxDistance > 0.0f) || dir == Vector3::zero()) return {};
  float length = CapDistance(origin, maxDistance) + std::max(radius, 0.0f);
  length = std::min(length, maxDistance);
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
      h.point = r.m_hitPointLocal;
      h.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (h.normal.length2() > 0) h.normal.normalize();
      hits.push_back(h);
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
      if (cp.getDistance() > 1e-5f) return 0;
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
  std::sort(states.begin(), states.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->seq < b->seq; });
  std::vector<Collider*> out;
  out.reserve(states.size());
  for (ColliderState* s : states) out.push_back(s->collider);
  return out;
}

namespace {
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
  if (concave && mesh && triangle >= 0 && static_cast<std::size_t>(triangle) * 3 + 2 < mesh->indices.size()) {
    tri = triangle;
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

void World::Fill(RaycastHit& hit, const RawHit& raw) {
  const ColliderState& s = *raw.state;
  btTransform pose = s.object ? s.object->getWorldTransform() : btTransform::getIdentity();
  FillHit(hit, s.collider, s.mesh.get(), s.concave, pose, raw.point, raw.normal, raw.distance, raw.triangle);
}

}  // namespace engine::physics_internal

// ---------------------------------------------------------------------------------------------
// Single-collider helpers

namespace engine::physics_internal {

bool World::RaycastCollider(const Collider* collider, const Ray& ray, float maxDistance, RaycastHit& hit) {
  Vector3 dir = ray.direction().normalized();
  if (!(maxDistance > 0.0f) || dir == Vector3::zero()) return false;
  ColliderShape desc = collider->shape();
  std::unique_ptr<MeshData> mesh;
  bool concave = false;
  float volume = 0.0f;
  std::unique_ptr<btCollisionShape> shape =
      BuildShape(desc, collider->transform()->lossyScale(), mesh, concave, volume);
  btTransform pose = ColliderPose(collider, desc);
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
    float fraction = 2.0f;
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      if (r.m_hitFraction >= fraction) return m_closestHitFraction;
      fraction = r.m_hitFraction;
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

Vector3 World::ClosestOnHull(const std::vector<Vector3>& worldPoints, const Vector3& p) {
  if (worldPoints.empty()) return p;
  btConvexHullShape hull;
  for (const Vector3& v : worldPoints) hull.addPoint(ToBt(v), false);
  hull.recalcLocalAabb();
  hull.setMargin(0.0f);
  btSphereShape point(0.0f);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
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
