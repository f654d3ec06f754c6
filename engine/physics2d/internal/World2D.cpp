// The 2D world on Box2D. Bodies are Box2D bodies; static colliders get a static Box2D body each;
// collider shapes become fixtures in their owner body's frame. Solid contacts come from Box2D,
// trigger overlaps from an overlap pass after each step, so kinematic and static pairs report.
#include "engine/physics/internal/ContactDispatch.h"
#include "engine/physics2d/internal/World2D.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine::physics2d_internal {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kFriction = 0.4f;

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Every runtime gets its 2D service at construction, so it hears every scene created.
[[maybe_unused]] const bool kCreated =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<Physics2DService>(); });

// The 2D frame of a transform: its position in the XY plane and its turn about Z.
void FrameOf(Transform* t, b2Vec2& position, float& angle) {
  Vector3 p = t->position();
  position = b2Vec2(p.x, p.y);
  angle = t->eulerAngles().z * kDegToRad;
}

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
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (b2DistanceSquared(p[i], p[j]) < b2_linearSlop * b2_linearSlop) return false;
  return std::fabs(PolygonArea(p)) > 4.0f * b2_linearSlop * b2_linearSlop;
}

std::uint64_t PairKey(int a, int b) {
  return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

bool Affine2::Near(const Affine2& o) const {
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
    return sa && sb && sa != sb;
  }
  // Layers can change at any time: a pair whose layers no longer collide is switched off each step.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    Collider2DState* sa = World2D::StateOf(contact->GetFixtureA());
    Collider2DState* sb = World2D::StateOf(contact->GetFixtureB());
    if (!sa || !sb || !world_->PairAllowed(*sa, *sb)) contact->SetEnabled(false);
  }

 private:
  World2D* world_;
};

// ---------------------------------------------------------------------------------------------
// Service

Physics2DService& Physics2DService::Get() { return Runtime::Current().Service<Physics2DService>(); }

Physics2DService::Physics2DService() {
  layerCollides.fill(0xFFFFFFFFu);
  Runtime& rt = Runtime::Current();
  // After the 3D worlds.
  hooks_.push_back(rt.AddStageHook(
      FrameStage::PhysicsStep,
      [this] {
        if (!autoSimulation) return;
        float dt = Time::fixedDeltaTime();
        for (World2D* w : Worlds())
          if (Owns(w) && w->autoSimulation) StepWorld(w, dt);
      },
      1));
  rt.AddSceneHook([this](Scene* scene, bool created) { SceneChanged(scene, created); });
  rt.AddObjectSceneHook([this](GameObject* root, Scene* from, Scene* to) { ObjectMoved(root, from, to); });
}

Physics2DService::~Physics2DService() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (int id : hooks_) rt->RemoveStageHook(id);
  for (World2D* w : order_) w->DetachAll();
  doomed_.clear();
  sceneWorlds_.clear();
  default_.reset();
}

World2D* Physics2DService::WorldOf(Scene* scene) {
  if (!scene || scene->isTemplateStore()) return nullptr;
  if (ownWorldScenes_.count(scene)) {
    auto& w = sceneWorlds_[scene];
    if (!w) {
      w = std::make_unique<World2D>(*this);
      order_.push_back(w.get());
    }
    return w.get();
  }
  if (!default_) {
    default_ = std::make_unique<World2D>(*this);
    order_.insert(order_.begin(), default_.get());
  }
  return default_.get();
}

World2D* Physics2DService::ActiveWorld() {
  if (World2D* w = WorldOf(SceneManager::GetActiveScene())) return w;
  return WorldOf(Runtime::Current().persistentScene);
}

bool Physics2DService::Owns(const World2D* w) const {
  return std::find(order_.begin(), order_.end(), w) != order_.end();
}

void Physics2DService::StepWorld(World2D* world, float dt) {
  if (!Owns(world)) return;
  ++stepping_;
  world->Step(dt);
  --stepping_;
  if (stepping_ == 0) doomed_.clear();
}

void Physics2DService::SetGravity(const Vector2& g) {
  gravity = g;
  for (World2D* w : order_) w->GravityChanged();
}

bool Physics2DService::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerCollides[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics2DService::SceneChanged(Scene* scene, bool created) {
  if (created) {
    if (scene->buildIndex() < 0 && !scene->isPersistent() && !scene->isTemplateStore())
      ownWorldScenes_.insert(scene);
    return;
  }
  ownWorldScenes_.erase(scene);
  auto it = sceneWorlds_.find(scene);
  if (it == sceneWorlds_.end()) return;
  std::unique_ptr<World2D> world = std::move(it->second);
  sceneWorlds_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), world.get()), order_.end());
  world->DetachAll();
  if (stepping_ > 0) doomed_.push_back(std::move(world));
}

void Physics2DService::ObjectMoved(GameObject* root, Scene*, Scene* to) {
  World2D* target = WorldOf(to);
  for (World2D* w : Worlds()) {
    if (w == target) continue;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    w->CollectSubtree(root, bodies, colliders);
    for (Collider2D* c : colliders) w->RemoveCollider(c);
    for (Rigidbody2D* b : bodies) w->RemoveBody(b);
    if (!target) continue;
    for (Rigidbody2D* b : bodies) target->AddBody(b);
    for (Collider2D* c : colliders) target->AddCollider(c);
  }
}

// ---------------------------------------------------------------------------------------------
// World

World2D::World2D(Physics2DService& service) : service_(service) {
  world_ = std::make_unique<b2World>(ToB2(service.gravity));
  filter_ = std::make_unique<Filter2D>(this);
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(filter_.get());
}

World2D::~World2D() {
  DetachAll();
  world_.reset();
}

void World2D::DetachAll() {
  std::vector<Collider2D*> colliders = colliders_;
  for (Collider2D* c : colliders) RemoveCollider(c);
  std::vector<Rigidbody2D*> bodies = bodies_;
  for (Rigidbody2D* b : bodies) RemoveBody(b);
  pairs_.clear();
}

void World2D::GravityChanged() { world_->SetGravity(ToB2(service_.gravity)); }

Rigidbody2D* World2D::FindBody(const Collider2D* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    for (Component* comp : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp);
      if (rb && rb->state_ && rb->state_->world == this) return rb;
    }
  return nullptr;
}

Collider2DState* World2D::StateById(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

Affine2 World2D::ToOwner(const Collider2DState& s) const {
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
  if (s.owner)
    for (b2Fixture* f : s.fixtures) s.owner->DestroyFixture(f);
  s.fixtures.clear();
}

void World2D::BuildFixtures(Collider2DState& s) {
  Collider2D* c = s.collider;
  Collider2DShape desc = c->shape();
  Vector2 offset = c->offset();
  s.toOwner = ToOwner(s);
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = kFriction;
  def.isSensor = c->isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  for (const auto& polygon : desc.polygons) {
    std::vector<b2Vec2> pts;
    for (const Vector2& p : polygon) pts.push_back(ToB2(s.toOwner.Apply(p + offset)));
    if (!UsablePiece(pts)) continue;
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    def.shape = &shape;
    s.fixtures.push_back(s.owner->CreateFixture(&def));
  }
  Vector3 scale = c->transform()->lossyScale();
  float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  for (const auto& circle : desc.circles) {
    b2CircleShape shape;
    shape.m_p = ToB2(s.toOwner.Apply(circle.center + offset));
    shape.m_radius = std::max(std::fabs(circle.radius) * radiusScale, b2_linearSlop);
    def.shape = &shape;
    s.fixtures.push_back(s.owner->CreateFixture(&def));
  }
}

void World2D::Attach(Collider2D* c, Rigidbody2D* body) {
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
  ChainOf(c->transform(), s.chain);
  BuildFixtures(s);
  if (body) ApplyMass(body);
}

void World2D::Detach(Collider2D* c) {
  Collider2DState& s = *c->state_;
  ClearFixtures(s);
  if (s.ownBody) {
    world_->DestroyBody(s.ownBody);
    s.ownBody = nullptr;
  }
  if (Rigidbody2D* body = s.body) {
    auto& list = body->state_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    s.body = nullptr;
    ApplyMass(body);
  }
  s.owner = nullptr;
}

void World2D::AddCollider(Collider2D* c) {
  if (c->state_ && c->state_->world) return;
  c->state_ = std::make_unique<Collider2DState>();
  Collider2DState& s = *c->state_;
  s.world = this;
  s.id = ++nextId_;
  s.seq = c->creationSeq();
  s.collider = c;
  s.scene = c->gameObject()->scene();
  byId_[s.id] = &s;
  colliders_.push_back(c);
  Attach(c, FindBody(c));
}

void World2D::RemoveCollider(Collider2D* c) {
  if (!c->state_ || c->state_->world != this) return;
  int id = c->state_->id;
  Detach(c);
  DropPairs(id);
  byId_.erase(id);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  c->state_.reset();
}

void World2D::ColliderChanged(Collider2D* c) {
  if (!c->state_ || c->state_->world != this) return;
  Detach(c);
  Attach(c, FindBody(c));
}

void World2D::ApplyMass(Rigidbody2D* body) {
  b2Body* b = body->state_->b2;
  if (b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float mass = std::max(body->mass_, 1e-6f);
  if (md.mass > 0 && !body->state_->colliders.empty()) {
    float k = mass / md.mass;
    md.mass = mass;
    md.I *= k;
  } else {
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
  def.type = b2_dynamicBody;
  FrameOf(body->transform(), def.position, def.angle);
  b.b2 = world_->CreateBody(&def);
  b.stamp = body->transform()->changeStamp();
  bodies_.push_back(body);
  ConfigureBody(body);
  for (Collider2D* c : body->GetComponentsInChildren<Collider2D>(true)) {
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
  body->velocity_ = FromB2(b.b2->GetLinearVelocity());
  body->angularVelocity_ = b.b2->GetAngularVelocity() * kRadToDeg;
  std::vector<Collider2D*> cols = b.colliders;
  for (Collider2D* c : cols) {
    Collider2DState& s = *c->state_;
    ClearFixtures(s);
    s.body = nullptr;
    s.owner = nullptr;
  }
  world_->DestroyBody(b.b2);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
  body->state_.reset();
  for (Collider2D* c : cols) Attach(c, FindBody(c));
}

void World2D::CollectSubtree(GameObject* root, std::vector<Rigidbody2D*>& bodies,
                             std::vector<Collider2D*>& colliders) {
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
  body->state_->b2->SetAwake(true);
}

void World2D::SyncBody(Rigidbody2D* body) {
  Body2DState& b = *body->state_;
  std::uint64_t stamp = body->transform()->changeStamp();
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  TeleportToTransform(body);
}

Vector2 World2D::BodyPosition(const Rigidbody2D* body) const {
  const Body2DState& b = *body->state_;
  if (b.hasMovePosition) return b.movePosition;
  return FromB2(b.b2->GetPosition());
}

float World2D::BodyRotation(const Rigidbody2D* body) const {
  const Body2DState& b = *body->state_;
  if (b.hasMoveRotation) return b.moveRotation;
  return b.b2->GetAngle() * kRadToDeg;
}

void World2D::SetBodyPose(Rigidbody2D* body, const Vector2* position, const float* degrees) {
  SyncBody(body);
  Body2DState& b = *body->state_;
  b2Vec2 p = b.b2->GetPosition();
  float angle = b.b2->GetAngle();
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
  std::vector<Rigidbody2D*> movingBodies;
  for (Rigidbody2D* body : bodies_) {
    Body2DState& b = *body->state_;
    std::uint64_t stamp = body->transform()->changeStamp();
    if (stamp != b.stamp) {
      b.stamp = stamp;
      if (Scene* scene = body->gameObject()->scene(); scene != b.scene) {
        if (service_.WorldOf(scene) != this) {
          movingBodies.push_back(body);
          continue;
        }
        b.scene = scene;
      }
      TeleportToTransform(body);
    }
    if (!applyMoves || (!b.hasMovePosition && !b.hasMoveRotation)) continue;
    b2Vec2 p = b.b2->GetPosition();
    float angle = b.b2->GetAngle();
    b2Vec2 target = b.hasMovePosition ? ToB2(b.movePosition) : p;
    float targetAngle = b.hasMoveRotation ? b.moveRotation * kDegToRad : angle;
    if (b.b2->GetType() == b2_kinematicBody && dt > 0) {
      // A kinematic body travels to its target during the step, so it pushes what is in the way.
      b.restoreVelocity = true;
      b.savedVelocity = b.b2->GetLinearVelocity();
      b.savedAngular = b.b2->GetAngularVelocity();
      b2Vec2 v = target - p;
      v *= 1.0f / dt;
      b.b2->SetLinearVelocity(v);
      float turn = Mathf::DeltaAngle(angle * kRadToDeg, targetAngle * kRadToDeg) * kDegToRad;
      b.b2->SetAngularVelocity(turn / dt);
    } else {
      b.b2->SetTransform(target, targetAngle);
      b.b2->SetAwake(true);
    }
    b.hasMovePosition = b.hasMoveRotation = false;
  }
  std::vector<Collider2D*> moving, reattach;
  for (Collider2D* c : colliders_) {
    Collider2DState& s = *c->state_;
    Transform* t = c->transform();
    std::uint64_t stamp = t->changeStamp();
    if (stamp == s.stamp) continue;
    s.stamp = stamp;
    if (Scene* scene = c->gameObject()->scene(); scene != s.scene) {
      if (service_.WorldOf(scene) != this) {
        moving.push_back(c);
        continue;
      }
      s.scene = scene;
    }
    if (!ChainUnchanged(t, s.chain)) {
      reattach.push_back(c);
      continue;
    }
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
  for (Rigidbody2D* body : movingBodies) {
    World2D* target = service_.WorldOf(body->gameObject()->scene());
    RemoveBody(body);
    if (target) target->AddBody(body);
  }
  for (Collider2D* c : moving) {
    World2D* target = service_.WorldOf(c->gameObject()->scene());
    RemoveCollider(c);
    if (target) target->AddCollider(c);
  }
}

void World2D::WriteBack() {
  for (Rigidbody2D* body : bodies_) {
    Body2DState& b = *body->state_;
    if (b.restoreVelocity) {
      b.b2->SetLinearVelocity(b.savedVelocity);
      b.b2->SetAngularVelocity(b.savedAngular);
      b.restoreVelocity = false;
    }
    if (b.b2->GetType() == b2_staticBody) continue;
    const b2Transform& pose = b.b2->GetTransform();
    if (pose.p == b.preStepPose.p && pose.q.s == b.preStepPose.q.s && pose.q.c == b.preStepPose.q.c) continue;
    Transform* t = body->transform();
    Vector3 old = t->position();
    Vector3 euler = t->eulerAngles();
    t->SetPositionAndRotation(Vector3(pose.p.x, pose.p.y, old.z),
                              Quaternion::Euler(euler.x, euler.y, b.b2->GetAngle() * kRadToDeg));
    b.stamp = t->changeStamp();
    for (Collider2D* c : b.colliders) c->state_->stamp = c->transform()->changeStamp();
  }
}

void World2D::Step(float dt) {
  if (stepping_) {
    Log::Error("Physics2D.Simulate can't be called from inside the same world's step or contact callbacks.");
    return;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  stepping_ = true;
  Sync(true, dt);
  for (Rigidbody2D* body : bodies_) {
    Body2DState& b = *body->state_;
    b.preStepVelocity = b.b2->GetLinearVelocity();
    b.preStepPose = b.b2->GetTransform();
  }
  world_->Step(dt, 8, 3);
  WriteBack();
  std::vector<Contact2DEvent> events;
  CollectContacts(events);
  Dispatch(events);
  stepping_ = false;
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool World2D::PairAllowed(const Collider2DState& a, const Collider2DState& b) const {
  if (a.body && a.body == b.body) return false;
  if (!service_.LayersCollide(a.collider->gameObject()->layer(), b.collider->gameObject()->layer()))
    return false;
  auto moving = [](const Collider2DState& s) {
    return s.body && s.body->bodyType() != RigidbodyType2D::Static;
  };
  auto dynamic = [](const Collider2DState& s) {
    return s.body && s.body->bodyType() == RigidbodyType2D::Dynamic;
  };
  if (a.collider->isTrigger() || b.collider->isTrigger()) return moving(a) || moving(b);
  return dynamic(a) || dynamic(b);
}

void World2D::DropPairs(int id) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == id || it->second.b == id)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

namespace {
Vector2 VelocityOf(const Collider2DState& s) {
  if (!s.body) return Vector2();
  const Body2DState* b = World2D::StateOf(s.body);
  if (!b) return Vector2();
  return FromB2(b->b2->GetType() == b2_dynamicBody ? b->preStepVelocity : b->b2->GetLinearVelocity());
}
}  // namespace

void World2D::CollectContacts(std::vector<Contact2DEvent>& events) {
  struct Touch {
    Collider2DState* a = nullptr;
    Collider2DState* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint2D> points;  // normals towards a
  };
  std::unordered_map<std::uint64_t, Touch> now;
  auto touch = [&](Collider2DState* x, Collider2DState* y) -> std::pair<Touch*, bool> {
    bool swap = x->id > y->id;
    Collider2DState* a = swap ? y : x;
    Collider2DState* b = swap ? x : y;
    Touch& t = now[PairKey(a->id, b->id)];
    t.a = a;
    t.b = b;
    return {&t, swap};
  };
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2DState* sa = StateOf(c->GetFixtureA());
    Collider2DState* sb = StateOf(c->GetFixtureB());
    if (!sa || !sb || sa == sb || !PairAllowed(*sa, *sb)) continue;
    auto [t, swap] = touch(sa, sb);
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B.
    b2Vec2 n = swap ? wm.normal : -wm.normal;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
      ContactPoint2D cp;
      cp.point = FromB2(wm.points[i]);
      cp.normal = FromB2(n);
      cp.separation = wm.separations[i];
      t->points.push_back(cp);
    }
  }
  // Trigger overlaps, from each trigger's side.
  struct Candidates : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger()) continue;
    Collider2DState& s = *c->state_;
    for (b2Fixture* f : s.fixtures) {
      Candidates cb;
      world_->QueryAABB(&cb, f->GetAABB(0));
      for (b2Fixture* g : cb.found) {
        Collider2DState* o = StateOf(g);
        if (!o || o == &s || !PairAllowed(s, *o)) continue;
        std::uint64_t key = s.id < o->id ? PairKey(s.id, o->id) : PairKey(o->id, s.id);
        auto it = now.find(key);
        if (it != now.end() && it->second.trigger) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          continue;
        touch(&s, o).first->trigger = true;
      }
    }
  }

  auto emit = [&](Collider2DState* a, Collider2DState* b, bool trigger, int phase,
                  const std::vector<ContactPoint2D>* points) {
    using K = Contact2DEvent::Kind;
    static const K triggerKinds[] = {K::TriggerEnter, K::TriggerStay, K::TriggerExit};
    static const K collisionKinds[] = {K::CollisionEnter, K::CollisionStay, K::CollisionExit};
    Vector2 va = VelocityOf(*a), vb = VelocityOf(*b);
    for (int side = 0; side < 2; ++side) {
      Collider2DState* self = side == 0 ? a : b;
      Collider2DState* other = side == 0 ? b : a;
      Contact2DEvent e;
      e.kind = trigger ? triggerKinds[phase] : collisionKinds[phase];
      e.self = Ref<Collider2D>(self->collider);
      e.other = Ref<Collider2D>(other->collider);
      GameObject* selfObject = self->collider->gameObject();
      e.selfObject = Ref<GameObject>(selfObject);
      if (self->body && self->body->gameObject() != selfObject)
        e.bodyObject = Ref<GameObject>(self->body->gameObject());
      e.selfSeq = self->seq;
      e.otherSeq = other->seq;
      if (!trigger) {
        std::vector<ContactPoint2D> pts;
        if (points) {
          pts = *points;
          if (side == 1)
            for (auto& cp : pts) cp.normal = Vector2(-cp.normal.x, -cp.normal.y);
        }
        Vector2 rel = side == 0 ? vb - va : va - vb;
        e.collision = Collision2D(self->collider, other->collider, rel, std::move(pts));
      }
      events.push_back(std::move(e));
    }
  };

  std::vector<std::uint64_t> keys;
  for (auto& [key, t] : now) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  std::unordered_map<std::uint64_t, Pair> next;
  for (std::uint64_t key : keys) {
    Touch& t = now[key];
    next[key] = Pair{t.a->id, t.b->id, t.trigger};
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
      emit(t.a, t.b, t.trigger, 0, &t.points);
    } else if (it->second.trigger != t.trigger) {
      emit(t.a, t.b, it->second.trigger, 2, nullptr);
      emit(t.a, t.b, t.trigger, 0, &t.points);
    } else {
      emit(t.a, t.b, t.trigger, 1, &t.points);
    }
  }
  std::vector<std::uint64_t> gone;
  for (auto& [key, pair] : pairs_)
    if (!now.count(key)) gone.push_back(key);
  std::sort(gone.begin(), gone.end());
  for (std::uint64_t key : gone) {
    const Pair& pair = pairs_[key];
    Collider2DState* a = StateById(pair.a);
    Collider2DState* b = StateById(pair.b);
    if (a && b) emit(a, b, pair.trigger, 2, nullptr);
  }
  pairs_.swap(next);
  std::stable_sort(events.begin(), events.end(), [](const Contact2DEvent& x, const Contact2DEvent& y) {
    if (x.selfSeq != y.selfSeq) return x.selfSeq < y.selfSeq;
    return x.otherSeq < y.otherSeq;
  });
}

void World2D::Dispatch(std::vector<Contact2DEvent>& events) {
  physics_detail::DispatchContacts(events, [](Component* c, const Contact2DEvent& e, Collider2D* other) {
    using K = Contact2DEvent::Kind;
    switch (e.kind) {
      case K::TriggerEnter:
        c->OnTriggerEnter2D(other);
        break;
      case K::TriggerStay:
        c->OnTriggerStay2D(other);
        break;
      case K::TriggerExit:
        c->OnTriggerExit2D(other);
        break;
      case K::CollisionEnter:
        c->OnCollisionEnter2D(e.collision);
        break;
      case K::CollisionStay:
        c->OnCollisionStay2D(e.collision);
        break;
      case K::CollisionExit:
        c->OnCollisionExit2D(e.collision);
        break;
    }
  });
}

}  // namespace engine::physics2d_internal
