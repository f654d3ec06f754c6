// The 2D world on Box2D. Bodies are Box2D bodies; static colliders get a static Box2D body each;
// collider shapes become fixtures in their owner body's frame. Solid contacts come from Box2D,
// trigger overlaps from an overlap pass after each step, so kinematic and static pairs report.
#include "engine/physics2d/internal/World2D.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::physics2d_internal {

namespace {

// Mirrors the engine's bodies and colliders in a Box2D world and carries poses both ways. Joining
// creates a state object on the component, and `Attach` then builds the collider's fixtures on an
// owner, which is the nearest body above or a static body of its own. `Step` runs in a fixed
// order: take in moved transforms and pending moves, note the pre-step poses and velocities, step
// Box2D, write poses back, then gather and dispatch contacts. Change stamps tie this together: a
// stamp is saved whenever a pose is read or written here, so a differing stamp means someone else
// moved the transform.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kFriction = 0.4f;

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The 2D frame of a transform: its position in the XY plane and its turn about Z.
void FrameOf(Transform* t, b2Vec2& position, float& angle) {
  Vector3 p = t->position();
  position = b2Vec2(p.x, p.y);
  angle = t->eulerAngles().z * kDegToRad;
}

// Signed area: the unit square gives 1 counter-clockwise and -1 clockwise.
float PolygonArea(const std::vector<b2Vec2>& p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& a = p[i];
    const b2Vec2& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return 0.5f * area;
}

// Box2D welds points closer than half a linear slop and falls back to a unit box when fewer than three
// remain: pieces it cannot take as they are never reach it.
bool UsablePiece(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  // Compares all pairs, not just neighbours, and uses a full slop, which is stricter than the
  // welding distance.
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (b2DistanceSquared(p[i], p[j]) < b2_linearSlop * b2_linearSlop) return false;
  // The sign is ignored because a mirroring scale reverses the winding. With Box2D's default slop
  // of 0.005 the limit is 0.0001 m², which drops slivers.
  return std::fabs(PolygonArea(p)) > 4.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

bool Affine2::Near(const Affine2& o) const {
  // The tolerance keeps rounding in the matrices from causing a rebuild of fixtures.
  auto n = [](float x, float y) { return std::fabs(x - y) < 1e-6f; };
  return n(a, o.a) && n(b, o.b) && n(c, o.c) && n(d, o.d) && n(e, o.e) && n(f, o.f);
}

/// Box2D's pair filter: sensors never make Box2D contacts (the overlap pass finds trigger pairs).
class Filter2D : public b2ContactFilter, public b2ContactListener {
 public:
  explicit Filter2D(World2D* world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    Collider2DState* sa = World2D::StateOf(a);
    Collider2DState* sb = World2D::StateOf(b);
    // Box2D asks this when it pairs two fixtures, not at each step, so layers are left to
    // `PreSolve`. Pieces of the same collider share a state and don't pair.
    return sa && sb && sa != sb;
  }
  // Layers can change at any time: a pair whose layers no longer collide is switched off each step.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    Collider2DState* sa = World2D::StateOf(contact->GetFixtureA());
    Collider2DState* sb = World2D::StateOf(contact->GetFixtureB());
    // Box2D enables the contact again at its next update, so the switch-off has to be repeated,
    // and layers that may collide again need no extra work.
    if (!sa || !sb || !world_->PairAllowed(*sa, *sb)) contact->SetEnabled(false);
  }

 private:
  World2D* world_;
};

// ---------------------------------------------------------------------------------------------
// World

World2D::World2D(Physics2DService& service) : service_(service) {
  world_ = std::make_unique<b2World>(ToB2(service.gravity));
  filter_ = std::make_unique<Filter2D>(this);
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(filter_.get());
}

World2D::~World2D() {
  // Has to run while the Box2D world exists, since detaching destroys fixtures and bodies in it.
  DetachAll();
  world_.reset();
}

void World2D::DetachAll() {
  // Works on copies because removal edits the lists. Colliders go first; otherwise each removed
  // body would attach its colliders to another owner just before they are removed too.
  std::vector<Collider2D*> colliders = colliders_.items();
  for (Collider2D* c : colliders) RemoveCollider(c);
  std::vector<Rigidbody2D*> bodies = bodies_.items();
  for (Rigidbody2D* b : bodies) RemoveBody(b);
  contacts_.ClearPairs();
}

void World2D::GravityChanged() { world_->SetGravity(ToB2(service_.gravity)); }

Rigidbody2D* World2D::FindBody(const Collider2D* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    for (Component* comp : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp);
      // A body without a state in this world, such as a disabled one, is passed over and the
      // search goes on upwards. Null means the collider needs its own static body.
      if (rb && rb->state_ && rb->state_->world == this) return rb;
    }
  return nullptr;
}

Affine2 World2D::ToOwner(const Collider2DState& s) const {
  // Box2D bodies have no scale, so scale and shear stay in this matrix and get baked into the
  // fixture points. Example: for an owner at (2, 0) turned 90°, a collider at (2, 1) has the world
  // offset (0, 1), which becomes (1, 0) in the owner's frame.
  const Matrix4x4& m = s.collider->transform()->localToWorldMatrix();
  Affine2 world;
  world.a = m(0, 0);
  world.b = m(1, 0);
  world.c = m(0, 1);
  world.d = m(1, 1);
  world.e = m(0, 3);
  world.f = m(1, 3);
  b2Vec2 p = s.owner->GetPosition();
  float angle = s.owner->GetAngle();
  float cs = std::cos(-angle), sn = std::sin(-angle);
  // owner-local = R(−angle) · (world − p)
  Affine2 out;
  out.a = cs * world.a - sn * world.b;
  out.b = sn * world.a + cs * world.b;
  out.c = cs * world.c - sn * world.d;
  out.d = sn * world.c + cs * world.d;
  float ex = world.e - p.x, ey = world.f - p.y;
  out.e = cs * ex - sn * ey;
  out.f = sn * ex + cs * ey;
  return out;
}

void World2D::ClearFixtures(Collider2DState& s) {
  // Must run before the owner changes or is destroyed. Removing fixtures makes Box2D recompute the
  // mass, so callers that keep the body apply its mass again.
  if (s.owner)
    for (b2Fixture* f : s.fixtures) s.owner->DestroyFixture(f);
  s.fixtures.clear();
}

void World2D::BuildFixtures(Collider2DState& s) {
  Collider2D* c = s.collider;
  Collider2DShape desc = c->shape();
  Vector2 offset = c->offset();
  // The owner must already be set and posed. The result is kept so `Sync` can tell whether the
  // fixtures still fit.
  s.toOwner = ToOwner(s);
  b2FixtureDef def;
  // Equal density makes area decide how mass is spread; `ApplyMass` scales the total afterwards.
  // Triggers get the same density and so count as well.
  def.density = 1.0f;
  def.friction = kFriction;
  def.isSensor = c->isTrigger();
  // The way back from a fixture to its collider. The state is heap-allocated and outlives its
  // fixtures, so the address stays valid.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  for (const auto& polygon : desc.polygons) {
    std::vector<b2Vec2> pts;
    // The offset is added in the collider's own space, so it turns and scales with the object.
    for (const Vector2& p : polygon) pts.push_back(ToB2(s.toOwner.Apply(p + offset)));
    if (!UsablePiece(pts)) continue;
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    def.shape = &shape;
    s.fixtures.push_back(s.owner->CreateFixture(&def));
  }
  Vector3 scale = c->transform()->lossyScale();
  // A circle can't become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3) becomes
  // 1.5.
  float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  for (const auto& circle : desc.circles) {
    b2CircleShape shape;
    shape.m_p = ToB2(s.toOwner.Apply(circle.center + offset));
    // The lower bound keeps a circle with zero radius or zero scale from vanishing.
    shape.m_radius = std::max(std::fabs(circle.radius) * radiusScale, b2_linearSlop);
    def.shape = &shape;
    s.fixtures.push_back(s.owner->CreateFixture(&def));
  }
}

void World2D::Attach(Collider2D* c, Rigidbody2D* body) {
  // Expects a state with no fixtures and no owner, as left by `AddCollider`, `Detach` or
  // `RemoveBody`.
  Collider2DState& s = *c->state_;
  s.body = body;
  if (body) {
    s.owner = body->state_->b2;
    body->state_->colliders.push_back(c);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    FrameOf(c->transform(), def.position, def.angle);
    s.ownBody = world_->CreateBody(&def);
    s.owner = s.ownBody;
  }
  s.stamp = c->transform()->changeStamp();
  // Remembers the line of parents so `Sync` can notice a change of parent, which may mean a
  // different body.
  physics_core::ChainOf(c->transform(), s.chain);
  BuildFixtures(s);
  // Comes last, because each new fixture makes Box2D recompute the body's mass from density.
  if (body) ApplyMass(body);
}

void World2D::Detach(Collider2D* c) {
  Collider2DState& s = *c->state_;
  // Fixtures go first, while the owner they belong to still exists.
  ClearFixtures(s);
  if (s.ownBody) {
    world_->DestroyBody(s.ownBody);
    s.ownBody = nullptr;
  }
  if (Rigidbody2D* body = s.body) {
    auto& list = body->state_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    s.body = nullptr;
    // The collider must be off the list by now, since `ApplyMass` treats a body with no colliders
    // differently.
    ApplyMass(body);
  }
  s.owner = nullptr;
}

void World2D::AddCollider(Collider2D* c) {
  // A collider already in a world, this one or another, is left where it is.
  if (c->state_ && c->state_->world) return;
  c->state_ = std::make_unique<Collider2DState>();
  Collider2DState& s = *c->state_;
  s.world = this;
  s.id = contacts_.Register(&s);
  s.seq = c->creationSeq();
  s.collider = c;
  s.scene = c->gameObject()->scene();
  // The list is given the address of the stamp, so `RemoveCollider` takes the collider off it
  // before freeing the state.
  colliders_.Add(c, c->gameObject(), &s.stamp);
  Attach(c, FindBody(c));
}

void World2D::RemoveCollider(Collider2D* c) {
  if (!c->state_ || c->state_->world != this) return;
  int id = c->state_->id;
  Detach(c);
  contacts_.Unregister(id);
  colliders_.Remove(c);
  c->state_.reset();
}

void World2D::ColliderChanged(Collider2D* c) {
  if (!c->state_ || c->state_->world != this) return;
  // Rebuilds everything and looks for the body again, so it serves a change of shape as well as a
  // change of parent.
  Detach(c);
  Attach(c, FindBody(c));
}

void World2D::ApplyMass(Rigidbody2D* body) {
  b2Body* b = body->state_->b2;
  if (b->GetType() != b2_dynamicBody) return;
  // Starts again from the density-based values, so repeated calls don't scale an already scaled
  // mass.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float mass = std::max(body->mass_, 1e-6f);
  if (md.mass > 0 && !body->state_->colliders.empty()) {
    // Inertia grows in step with mass for a fixed shape. Two unit squares weigh 2 kg at density 1;
    // for a body of 10 kg, k is 5 and the inertia is multiplied by 5.
    float k = mass / md.mass;
    md.mass = mass;
    md.I *= k;
  } else {
    // With no shapes to measure, the body gets its centre at the origin and a small inertia, so a
    // torque can still turn it.
    md.mass = mass;
    md.center = b2Vec2(0, 0);
    md.I = 0.1f * mass;
  }
  b->SetMassData(&md);
}

void World2D::ConfigureBody(Rigidbody2D* body) {
  b2Body* b = body->state_->b2;
  b2BodyType type = body->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : body->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                    : b2_staticBody;
  if (b->GetType() != type) b->SetType(type);
  b->SetLinearDamping(std::max(body->drag_, 0.0f));
  b->SetAngularDamping(std::max(body->angularDrag_, 0.0f));
  b->SetGravityScale(body->gravityScale_);
  b->SetFixedRotation(body->freezeRotation_);
  b->SetBullet(body->collisionDetectionMode_ == CollisionDetectionMode2D::Continuous);
  // Comes last because changing the type or the fixed rotation makes Box2D recompute the mass.
  ApplyMass(body);
}

void World2D::BodyChanged(Rigidbody2D* body) {
  if (!body->state_ || body->state_->world != this) return;
  ConfigureBody(body);
}

void World2D::AddBody(Rigidbody2D* body) {
  if (body->state_ && body->state_->world) return;
  body->state_ = std::make_unique<Body2DState>();
  Body2DState& b = *body->state_;
  b.world = this;
  b.body = body;
  b.scene = body->gameObject()->scene();
  b2BodyDef def;
  // A provisional type; `ConfigureBody` sets the real one below.
  def.type = b2_dynamicBody;
  FrameOf(body->transform(), def.position, def.angle);
  b.b2 = world_->CreateBody(&def);
  b.stamp = body->transform()->changeStamp();
  bodies_.Add(body, body->gameObject(), &b.stamp);
  ConfigureBody(body);
  for (Collider2D* c : body->GetComponentsInChildren<Collider2D>(true)) {
    // `FindBody` can already see this body because `b.world` is set. Colliders with a nearer body
    // keep it; the others leave their static body or a body further up.
    if (!c->state_ || c->state_->world != this || FindBody(c) != body) continue;
    Detach(c);
    Attach(c, body);
  }
  if (body->bodyType_ != RigidbodyType2D::Static) {
    b.b2->SetLinearVelocity(ToB2(body->velocity_));
    b.b2->SetAngularVelocity(body->angularVelocity_ * kDegToRad);
  }
}

void World2D::RemoveBody(Rigidbody2D* body) {
  if (!body->state_ || body->state_->world != this) return;
  Body2DState& b = *body->state_;
  // Saved so that a body disabled and enabled again carries on at the same speed; `AddBody` reads
  // these back.
  body->velocity_ = FromB2(b.b2->GetLinearVelocity());
  body->angularVelocity_ = b.b2->GetAngularVelocity() * kRadToDeg;
  // A copy, because the list is freed with the state before the colliders are attached again.
  std::vector<Collider2D*> cols = b.colliders;
  for (Collider2D* c : cols) {
    Collider2DState& s = *c->state_;
    // Cuts the colliders loose without `Detach`, which would recompute the mass of a body about to
    // be destroyed.
    ClearFixtures(s);
    s.body = nullptr;
    s.owner = nullptr;
  }
  world_->DestroyBody(b.b2);
  bodies_.Remove(body);
  body->state_.reset();
  // Runs after the state is gone, so `FindBody` passes over this body and finds the next one up,
  // or none.
  for (Collider2D* c : cols) Attach(c, FindBody(c));
}

void World2D::CollectSubtree(GameObject* root, std::vector<Rigidbody2D*>& bodies,
                             std::vector<Collider2D*>& colliders) {
  // Inactive objects are searched too, but just the members of this world are gathered.
  for (Rigidbody2D* b : root->GetComponentsInChildren<Rigidbody2D>(true))
    if (b->state_ && b->state_->world == this) bodies.push_back(b);
  for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(true))
    if (c->state_ && c->state_->world == this) colliders.push_back(c);
}

// ---------------------------------------------------------------------------------------------
// Poses

void World2D::TeleportToTransform(Rigidbody2D* body) {
  b2Vec2 p;
  float angle = 0;
  FrameOf(body->transform(), p, angle);
  body->state_->b2->SetTransform(p, angle);
  // Velocity is kept. Waking matters because a sleeping body moved into the air would otherwise
  // hang there.
  body->state_->b2->SetAwake(true);
}

void World2D::SyncBody(Rigidbody2D* body) {
  Body2DState& b = *body->state_;
  std::uint64_t stamp = body->transform()->changeStamp();
  // An equal stamp means the transform hasn't changed since the last read or write here, so the
  // simulated pose stands.
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  TeleportToTransform(body);
}

Vector2 World2D::BodyPosition(const Rigidbody2D* body) const {
  const Body2DState& b = *body->state_;
  // A pending target counts as the position, so calling `MovePosition(position() + d)` twice
  // before a step moves the body by 2d.
  if (b.hasMovePosition) return b.movePosition;
  return FromB2(b.b2->GetPosition());
}

float World2D::BodyRotation(const Rigidbody2D* body) const {
  const Body2DState& b = *body->state_;
  if (b.hasMoveRotation) return b.moveRotation;
  // Box2D doesn't wrap its angle, so this can go past 360 after a full turn.
  return b.b2->GetAngle() * kRadToDeg;
}

void World2D::SetBodyPose(Rigidbody2D* body, const Vector2* position, const float* degrees) {
  // Takes in an earlier transform move first; otherwise the next sync would still find it and
  // overwrite the pose set here.
  SyncBody(body);
  Body2DState& b = *body->state_;
  b2Vec2 p = b.b2->GetPosition();
  float angle = b.b2->GetAngle();
  // A null argument keeps that half of the pose and its pending move.
  if (position) {
    p = ToB2(*position);
    b.hasMovePosition = false;
  }
  if (degrees) {
    angle = *degrees * kDegToRad;
    b.hasMoveRotation = false;
  }
  b.b2->SetTransform(p, angle);
  b.b2->SetAwake(true);
}

void World2D::Sync(bool applyMoves, float dt) {
  // Bodies are handled before colliders because fixtures are measured against the pose of their
  // owner. Those whose scene now belongs to another world are gathered and moved at the end, as
  // both loops walk the lists by index.
  std::vector<Rigidbody2D*> movingBodies;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* body = bodies_[i];
    Body2DState& b = *body->state_;
    if (bodies_.Moved(i)) {
      if (physics_core::LeftWorld(b.scene, body->gameObject(), service_, this)) {
        movingBodies.push_back(body);
        continue;
      }
      TeleportToTransform(body);
    }
    // Without `applyMoves` pending targets stay in place for the next step.
    if (!applyMoves || (!b.hasMovePosition && !b.hasMoveRotation)) continue;
    b2Vec2 p = b.b2->GetPosition();
    float angle = b.b2->GetAngle();
    // When one half has a target, the other holds its current value.
    b2Vec2 target = b.hasMovePosition ? ToB2(b.movePosition) : p;
    float targetAngle = b.hasMoveRotation ? b.moveRotation * kDegToRad : angle;
    if (b.b2->GetType() == b2_kinematicBody && dt > 0) {
      // A kinematic body travels to its target during the step, so it pushes what is in the way.
      b.restoreVelocity = true;
      b.savedVelocity = b.b2->GetLinearVelocity();
      b.savedAngular = b.b2->GetAngularVelocity();
      b2Vec2 v = target - p;
      // Covering 0.1 m in a step of 0.02 s needs 5 m/s. `WriteBack` restores the saved velocity
      // afterwards.
      v *= 1.0f / dt;
      b.b2->SetLinearVelocity(v);
      // Takes the shorter way round: from 350° to 10° is a turn of +20°, not -340°.
      float turn = Mathf::DeltaAngle(angle * kRadToDeg, targetAngle * kRadToDeg) * kDegToRad;
      b.b2->SetAngularVelocity(turn / dt);
    } else {
      b.b2->SetTransform(target, targetAngle);
      b.b2->SetAwake(true);
    }
    b.hasMovePosition = b.hasMoveRotation = false;
  }
  std::vector<Collider2D*> moving, reattach;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (!colliders_.Moved(i)) continue;
    Collider2D* c = colliders_[i];
    Collider2DState& s = *c->state_;
    Transform* t = c->transform();
    if (physics_core::LeftWorld(s.scene, c->gameObject(), service_, this)) {
      moving.push_back(c);
      continue;
    }
    // With other parents the nearest body may differ, so the collider goes through
    // `ColliderChanged`, which searches again.
    if (!physics_core::ChainUnchanged(t, s.chain)) {
      reattach.push_back(c);
      continue;
    }
    // The static body follows first, so that moving or turning a wall leaves its shape relative to
    // the owner the same and the fixtures survive. A new scale, or a shift relative to a rigid
    // body, fails the check below and rebuilds them.
    if (s.ownBody) {
      b2Vec2 p;
      float angle = 0;
      FrameOf(t, p, angle);
      s.ownBody->SetTransform(p, angle);
    }
    if (!ToOwner(s).Near(s.toOwner)) {
      ClearFixtures(s);
      BuildFixtures(s);
      if (s.body) ApplyMass(s.body);
    }
  }
  for (Collider2D* c : reattach) ColliderChanged(c);
  physics_core::MoveToTheirWorlds(service_, *this, movingBodies, moving);
}

void World2D::WriteBack() {
  for (Rigidbody2D* body : bodies_) {
    Body2DState& b = *body->state_;
    // Ends the travel speed that `Sync` gave a kinematic body, which would otherwise keep it going
    // past its target.
    if (b.restoreVelocity) {
      b.b2->SetLinearVelocity(b.savedVelocity);
      b.b2->SetAngularVelocity(b.savedAngular);
      b.restoreVelocity = false;
    }
    if (b.b2->GetType() == b2_staticBody) continue;
    const b2Transform& pose = b.b2->GetTransform();
    if (pose.p == b.preStepPose.p && pose.q.s == b.preStepPose.q.s && pose.q.c == b.preStepPose.q.c) continue;
    Transform* t = body->transform();
    // Box2D knows nothing of depth or tilt, so Z and the X and Y angles are taken from the
    // transform.
    Vector3 old = t->position();
    Vector3 euler = t->eulerAngles();
    t->SetPositionAndRotation(Vector3(pose.p.x, pose.p.y, old.z),
                              Quaternion::Euler(euler.x, euler.y, b.b2->GetAngle() * kRadToDeg));
    // Read again after the write, so the next sync doesn't mistake this for an outside move.
    // Attached colliders moved along with the body and need the same.
    b.stamp = t->changeStamp();
    for (Collider2D* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
  }
}

void World2D::Step(float dt) {
  // The flag stays set until the callbacks have run, so a handler that tries to step this world
  // gets the error instead of nesting a step.
  if (stepping_) {
    Log::Error("Physics2D.Simulate can't be called from inside the same world's step or contact callbacks.");
    return;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  stepping_ = true;
  Sync(true, dt);
  // Taken after `Sync`, so poses and velocities already include pending moves, and before the
  // solver changes them.
  for (Rigidbody2D* body : bodies_) {
    Body2DState& b = *body->state_;
    b.preStepVelocity = b.b2->GetLinearVelocity();
    b.preStepPose = b.b2->GetTransform();
  }
  // Eight velocity and three position iterations for the solver.
  world_->Step(dt, 8, 3);
  // Comes before the contacts, so callbacks find the transforms already updated.
  WriteBack();
  std::vector<Contact2DEvent> events;
  CollectContacts(events);
  contacts_.Dispatch(events);
  stepping_ = false;
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool World2D::PairAllowed(const Collider2DState& a, const Collider2DState& b) const {
  // Colliders of one body don't touch each other. Two static colliders both have a null body and
  // fall through to the tests below.
  if (a.body && a.body == b.body) return false;
  if (!service_.LayersCollide(a.collider->gameObject()->layer(), b.collider->gameObject()->layer()))
    return false;
  auto moving = [](const Collider2DState& s) {
    return s.body && s.body->bodyType() != RigidbodyType2D::Static;
  };
  auto dynamic = [](const Collider2DState& s) {
    return s.body && s.body->bodyType() == RigidbodyType2D::Dynamic;
  };
  // A trigger needs one side that can move, a solid pair one dynamic side. A kinematic body
  // against a static wall is thus reported if either is a trigger, but not as a collision.
  if (a.collider->isTrigger() || b.collider->isTrigger()) return moving(a) || moving(b);
  return dynamic(a) || dynamic(b);
}

Vector2 Contact2DTraits::VelocityOf(const Collider2DState& s) {
  if (!s.body) return Vector2();
  const Body2DState* b = World2D::StateOf(s.body);
  if (!b) return Vector2();
  // The solver has already changed a dynamic body's velocity by the time contacts are gathered. A
  // ball that hit the floor at 5 m/s may be at rest now, so the speed from before the step is
  // used.
  return FromB2(b->b2->GetType() == b2_dynamicBody ? b->preStepVelocity : b->b2->GetLinearVelocity());
}

void Contact2DTraits::Deliver(Component* c, const Contact2DEvent& e, Collider2D* other) {
  using physics_core::Phase;
  // Trigger handlers get the other collider, collision handlers the full contact data.
  if (e.trigger) {
    if (e.phase == Phase::Enter)
      c->OnTriggerEnter2D(other);
    else if (e.phase == Phase::Stay)
      c->OnTriggerStay2D(other);
    else
      c->OnTriggerExit2D(other);
    return;
  }
  if (e.phase == Phase::Enter)
    c->OnCollisionEnter2D(e.collision);
  else if (e.phase == Phase::Stay)
    c->OnCollisionStay2D(e.collision);
  else
    c->OnCollisionExit2D(e.collision);
}

void World2D::CollectContacts(std::vector<Contact2DEvent>& events) {
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes may still be
    // apart.
    if (!c->IsTouching()) continue;
    Collider2DState* sa = StateOf(c->GetFixtureA());
    Collider2DState* sb = StateOf(c->GetFixtureB());
    // The pair is tested again because a contact switched off in `PreSolve` still counts as
    // touching.
    if (!sa || !sb || sa == sb || !PairAllowed(*sa, *sb)) continue;
    bool swap = false;
    // Colliders made of several pieces can have several contacts; their points are all added to
    // the one record of the pair.
    auto& t = contacts_.Touching(sa, sb, &swap);
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B.
    b2Vec2 n = swap ? wm.normal : -wm.normal;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
      ContactPoint2D cp;
      cp.point = FromB2(wm.points[i]);
      cp.normal = FromB2(n);
      cp.separation = wm.separations[i];
      t.points.push_back(cp);
    }
  }
  // Trigger overlaps, from each trigger's side.
  struct Candidates : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      // True keeps the query going, so it gathers all candidates.
      return true;
    }
  };
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger()) continue;
    Collider2DState& s = *c->state_;
    for (b2Fixture* f : s.fixtures) {
      Candidates cb;
      // Polygons and circles have a single child, hence index 0. Box2D's boxes carry a margin, so
      // a hit here is just a candidate for the exact test.
      world_->QueryAABB(&cb, f->GetAABB(0));
      for (b2Fixture* g : cb.found) {
        Collider2DState* o = StateOf(g);
        // The query also finds the trigger's own fixtures.
        if (!o || o == &s || !PairAllowed(s, *o)) continue;
        // The pair may already be known from another piece or from the other side when both are
        // triggers; this skips the costlier shape test.
        if (contacts_.TriggerTouching(&s, o)) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          continue;
        contacts_.Touching(&s, o).trigger = true;
      }
    }
  }
  auto never = [](const Collider2DState&, const Collider2DState&) { return false; };
  // The loops above just mark which pairs touch; the events are filled in here.
  contacts_.Close(events, never, never);
}

}  // namespace engine::physics2d_internal
