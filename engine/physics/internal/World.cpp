// The 3D world's life on Bullet and its step: construction, bodies and colliders coming and
// going (bodies as rigid bodies with a compound of their solid colliders; static colliders,
// triggers and meshes on kinematic bodies as their own collision objects), the step itself, the
// write-back of poses and their interpolation.
#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/internal/WorldParts.h"
#include "engine/scene/Scene.h"

namespace engine::physics_internal {

namespace {
// Default friction of every collider.
constexpr float kFriction = 0.6f;
}  // namespace

// Builds the Bullet parts in dependency order: the dynamics world keeps plain pointers to the
// dispatcher, broadphase, solver and configuration, so they must exist before it and outlive it.
World::World(PhysicsService& service, bool isDefault) : service_(service), isDefault_(isDefault) {
  InstallContactCallbacks();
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
  // Detaching takes objects out of the dynamics world, so it has to happen while that world is
  // alive. The parts are then freed from the dynamics world down to the configuration.
  DetachAll();
  dynamics_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

void World::DetachAll() {
  // Colliders go first: removing a body that still had some would attach them again to the next
  // body up or as static objects. Both loops walk copies because the removals change the
  // registered lists.
  std::vector<Collider*> colliders = colliders_.items();
  for (Collider* c : colliders) RemoveCollider(c);
  std::vector<Rigidbody*> bodies = bodies_.items();
  for (Rigidbody* b : bodies) RemoveBody(b);
  contacts_.ClearPairs();
}

// Climbs from the collider's own object to the root and takes the first body registered in this
// world. A body without state is passed over, which RemoveBody uses to hand its colliders on.
Rigidbody* World::FindBody(const Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent()) {
    for (Component* comp : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp);
      if (rb && rb->state_ && rb->state_->world == this) return rb;
    }
  }
  return nullptr;
}

void World::AddCollider(Collider* c) {
  // A collider that is already in a world is left there, so moving it takes a RemoveCollider on
  // the old world first.
  if (c->state_ && c->state_->world) return;
  c->state_ = std::make_unique<ColliderState>();
  ColliderState& s = *c->state_;
  s.world = this;
  s.id = contacts_.Register(&s);
  s.seq = c->creationSeq();
  s.collider = c;
  s.tag.collider = c;
  s.scene = c->gameObject()->scene();
  colliders_.Add(c, c->gameObject(), &s.stamp);
  Attach(c, FindBody(c), true);
}

void World::RemoveCollider(Collider* c) {
  if (!c->state_ || c->state_->world != this) return;
  ColliderState& s = *c->state_;
  Detach(c, true);
  contacts_.Unregister(s.id);
  colliders_.Remove(c);
  c->state_.reset();
}

bool World::NeedsOwnObject(const ColliderState& s, const Rigidbody* body) const {
  return s.collider->isTrigger() || s.concave || !body;
}

// Ends in one of three ways: a static object, an own object that follows the body, or a part of
// the body's shape. In the last case the collider has neither an object nor a child index until
// the body is rebuilt. With `rebuild` false the caller must do that rebuild, which lets it move
// many colliders and rebuild each body once.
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
  // The shape is reused unless its kind, scale or geometry changed. A replaced one is parked, not
  // freed, because a body's compound may still point to it until it is rebuilt.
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
  // Taking the current stamp keeps the next sync from treating this attach as a move.
  s.stamp = c->transform()->changeStamp();
  physics_core::ChainOf(c->transform(), s.chain);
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
    // Group 1 with mask −1 shuts nothing out by itself: once the pair cache has a filter callback,
    // Bullet asks that callback instead of comparing groups and masks.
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
    // Placed from the simulated body's frame, not from the collider's transform, so it lines up
    // with the body even when the transform shows an interpolated pose.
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

// Undoes Attach but keeps the shape in the collider's state, so a later Attach can reuse it. Only
// a compound child makes a rebuild necessary; with `rebuild` false the caller must read
// `childIndex` beforehand, since it is reset here.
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
  // Collects the bodies whose own shape is affected, each once. A solid box turned trigger was a
  // child, so its body is rebuilt without it; a trigger turned solid now lacks an own object, so
  // its body is rebuilt with it. A box that stays solid on one body qualifies twice but gives one
  // rebuild.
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
  // Set before the rigid body is constructed, because Bullet reads its starting transform from the
  // motion state.
  b.motion->pose = btTransform(ToBt(t->rotation()), ToBt(t->position()));
  b.empty = std::make_unique<btEmptyShape>();
  // The body starts on an empty shape with no inertia, since its colliders are not attached yet.
  // Mass 0 is how Bullet marks a body that forces do not move.
  btRigidBody::btRigidBodyConstructionInfo info(body->isKinematic() ? 0.0f : body->mass(), b.motion.get(),
                                                b.empty.get(), btVector3(0, 0, 0));
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.tag);
  b.rb->setFriction(kFriction);
  b.stamp = t->changeStamp();
  bodies_.Add(body, body->gameObject(), &b.stamp);

  // Colliders below it with no nearer body move over to it.
  std::set<Rigidbody*> touched;
  for (Collider* c : body->GetComponentsInChildren<Collider>(true)) {
    // FindBody already sees the new body because its state and world are set above. With a body on
    // a parent and a new one on its child, colliders under the child switch over, while those
    // below a still nearer body stay put.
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
    // RemoveBody saved these velocities, so a dynamic body that moves between worlds keeps its
    // motion.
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
  // Read before the Bullet body is freed; AddBody starts the body with them again.
  body->velocity_ = FromBt(b.rb->getLinearVelocity());
  body->angularVelocity_ = FromBt(b.rb->getAngularVelocity());
  // The list is emptied up front and the colliders are released by hand, without Detach, because
  // this body's compound is about to go and needs no rebuild.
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
  // From here the Bullet body no longer refers to the compound, whose child shapes may be replaced
  // while the colliders are attached elsewhere.
  b.rb->setCollisionShape(b.empty.get());
  bodies_.Remove(body);
  posed_.erase(std::remove(posed_.begin(), posed_.end(), body), posed_.end());
  // The state goes first so that the colliders no longer find this body.
  std::unique_ptr<BodyState> dying = std::move(body->state_);
  std::set<Rigidbody*> touched;
  for (Collider* c : cols) {
    Rigidbody* target = FindBody(c);
    Attach(c, target, false);
    // Only a collider that became part of another body's shape calls for a rebuild; static ones
    // and those with an own object are complete after Attach.
    if (target && c->state_->childIndex < 0 && !c->state_->object) touched.insert(target);
  }
  for (Rigidbody* t : touched) RebuildBody(t);
  // Freed by hand to fix the order: left to BodyState, members die in reverse order of
  // declaration, and the compound would go before the Bullet body.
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
    // Settings alone leave the colliders attached. The body is woken so that a sleeping one
    // responds to the change.
    ConfigureBody(body);
    body->state_->rb->activate(true);
    return;
  }
  // A switch can change both the shape kind and whether a collider needs its own object, so every
  // collider is attached afresh. The copy is needed because Detach and Attach edit the body's
  // list, and one rebuild at the end covers them all.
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

void World::GravityChanged() {
  // Must come before the loop: Bullet's world setter also writes to its active bodies, and the
  // loop then restores zero for those without gravity and reaches the sleeping ones.
  dynamics_->setGravity(ToBt(service_.gravity));
  for (Rigidbody* body : bodies_) {
    btRigidBody& rb = *body->state_->rb;
    rb.setGravity(body->useGravity_ && !body->isKinematic_ ? ToBt(service_.gravity) : btVector3(0, 0, 0));
    rb.activate(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Step, write back, interpolation

void World::ApplyPreStep(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyState& b = *body->state_;
    btRigidBody& rb = *b.rb;
    // Bullet places a body at its centre of mass, so this steps back to the transform's origin.
    // Unrotated, with the centre at (0, 1, 0) and the Bullet body at (0, 5, 0), the frame lies at
    // (0, 4, 0).
    b.preStepFrame = rb.getWorldTransform() * Offset(-b.com);
    if (body->isKinematic()) {
      // Impulses gathered while kinematic are dropped, so they cannot fire later when the body
      // turns dynamic.
      b.impulse = b.angularImpulse = btVector3(0, 0, 0);
      continue;
    }
    if (!b.impulse.isZero() || !b.angularImpulse.isZero()) {
      // A sleeping body is not integrated, so it has to be awake for the impulse to show.
      rb.activate(true);
      rb.applyCentralImpulse(b.impulse);
      rb.applyTorqueImpulse(b.angularImpulse);
      b.impulse = b.angularImpulse = btVector3(0, 0, 0);
    }
    // Drag: v ← v / (1 + drag · dt), expressed as Bullet's (1 − damping)^dt.
    if (b.dampingDt != dt || b.dampingDrag != body->drag_ || b.dampingAngular != body->angularDrag_) {
      // With drag 1 and dt 0.02 the damping is 1 − 1.02^−50, about 0.63, and Bullet's 0.37^0.02
      // gives about 0.98, which is 1 / 1.02. Negative drag counts as none. The cached values start
      // at −1, so the first step computes this, and later ones do so only after a change.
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
    // Comparing squares saves a root. Passing the test means the length is above zero, so
    // normalizing cannot divide by zero, even with a limit of 0.
    if (w.length2() > maxW * maxW) rb.setAngularVelocity(w.normalized() * maxW);
    // Taken after impulses and the spin limit but before Bullet applies gravity and contact
    // response, so contacts can report the speed of approach.
    b.preStepVelocity = rb.getLinearVelocity();
  }
}

void World::Step(float dt) {
  if (stepping_) {
    Log::Error(
        "PhysicsScene.Simulate can't be called from inside the same scene's step or contact callbacks.");
    return;
  }
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  stepping_ = true;
  Sync(true);
  ApplyPreStep(dt);
  // Zero substeps puts Bullet in variable-step mode: it advances by exactly dt at once and keeps
  // no leftover time of its own.
  dynamics_->stepSimulation(dt, 0, dt);
  WriteBack();
  // Contacts are gathered in full after the poses are written, so callbacks see the finished step
  // and may change the world without disturbing the collection.
  std::vector<ContactEvent> events;
  CollectContacts(events);
  dispatching_ = true;
  contacts_.Dispatch(events);
  dispatching_ = false;
  // Cleared only after dispatch, so a callback that steps this same world gets the error above
  // instead of re-entering Bullet.
  stepping_ = false;
}

void World::WritePose(Rigidbody* body, const Vector3& position, const Quaternion& rotation) {
  BodyState& b = *body->state_;
  // The first write has no earlier pose and starts from the one before the step. A fall from 5 to
  // 4.9 stores 5 and 4.9; the next step to 4.7 stores 4.9 and 4.7. Later starts come from the
  // stored pose, not the transform, which Interpolate may have moved.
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
  // Attached colliders move along with the body, so their stamps are renewed too.
  for (Collider* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
}

void World::WriteBack() {
  for (Rigidbody* body : bodies_) {
    BodyState& b = *body->state_;
    if (!body->isKinematic()) {
      // A body asleep from the start still gets one write, which gives it valid poses.
      if (!b.rb->isActive() && b.havePoses) continue;  // asleep: nothing moved
      btTransform frame = BodyFrame(body);
      WritePose(body, FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
      PlaceOwnObjects(body);
    } else if (b.movedByApi) {
      // A kinematic body is written back only after a move through the body API. Clearing the flag
      // sends the next still step to the branch below, where equal poses stop Interpolate from
      // replaying the last move.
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
      // Shows the body up to one step late, between two known poses: from 4.9 to 4.7 with alpha
      // 0.25 gives 4.85.
      p = Vector3::Lerp(b.prevPosition, b.currPosition, alpha);
      q = Quaternion::Slerp(b.prevRotation, b.currRotation, alpha);
    } else {
      // Runs ahead of the last step by its velocity: from 4.7 at −10 with alpha 0.25 and dt 0.02
      // gives 4.65. Rotation is not extrapolated.
      p = b.currPosition + FromBt(b.rb->getLinearVelocity()) * (alpha * dt);
      q = b.currRotation;
    }
    t->SetPositionAndRotation(p, q);
    // Only the transform shows this pose; the simulated body stays where the step left it. Without
    // new stamps the next sync would teleport the body to the displayed pose.
    b.stamp = t->changeStamp();
    for (Collider* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
  }
}

}  // namespace engine::physics_internal
