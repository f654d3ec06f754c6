// One 2D physics world on Box2D: bodies, colliders as fixtures, the transform sync, the step,
// the trigger overlaps (found here, so kinematic and static pairs report too), the touching
// pairs handed to the shared contact bookkeeping, and queries. Engine-internal.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/core/ContactBook.h"
#include "engine/physics/core/StampWatch.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Physics2DService.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::physics2d_internal {

class World2D;

/// A 2D affine map (x' = a·x + c·y + e, y' = b·x + d·y + f).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  bool Near(const Affine2& o) const;
};

/// A collider's life inside a 2D world.
struct Collider2DState {
  World2D* world = nullptr;
  int id = 0;
  std::uint64_t seq = 0;
  Collider2D* collider = nullptr;
  /// The body it is attached to (null: static, on its own static Box2D body).
  Rigidbody2D* body = nullptr;
  /// The Box2D body holding its fixtures (the attached body's or its own).
  b2Body* owner = nullptr;
  /// Its own static Box2D body when it has no Rigidbody2D.
  b2Body* ownBody = nullptr;
  std::vector<b2Fixture*> fixtures;
  /// Collider-local to owner-local map the fixtures were built with.
  Affine2 toOwner;
  std::uint64_t stamp = 0;
  Scene* scene = nullptr;
  std::vector<Transform*> chain;
};

/// A body's life inside a 2D world.
struct Body2DState {
  World2D* world = nullptr;
  Rigidbody2D* body = nullptr;
  b2Body* b2 = nullptr;
  std::vector<Collider2D*> colliders;
  std::uint64_t stamp = 0;
  Scene* scene = nullptr;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector2 movePosition;
  float moveRotation = 0.0f;
  /// Velocity to restore after a kinematic move used the step's velocity.
  bool restoreVelocity = false;
  b2Vec2 savedVelocity{0, 0};
  float savedAngular = 0.0f;
  b2Vec2 preStepVelocity{0, 0};
  b2Transform preStepPose;
};

/// What the shared contact bookkeeping needs of the 2D world.
struct Contact2DTraits {
  using Collider = Collider2D;
  using State = Collider2DState;
  using Point = ContactPoint2D;
  using Collision = Collision2D;
  /// A dynamic body's velocity before the step, a kinematic one's current velocity; zero when static.
  static Vector2 VelocityOf(const Collider2DState& s);
  static void Flip(ContactPoint2D& p) { p.normal = Vector2(-p.normal.x, -p.normal.y); }
  /// Raises the 2D trigger or collision callback of the event.
  static void Deliver(Component* c, const physics_core::ContactEvent<Contact2DTraits>& e, Collider2D* other);
};
using Contact2DEvent = physics_core::ContactEvent<Contact2DTraits>;

class Filter2D;

/// A Box2D world.
class World2D {
 public:
  using BodyType = Rigidbody2D;
  using ColliderType = Collider2D;

  /// An empty Box2D world with the service's gravity.
  explicit World2D(Physics2DService& service);
  /// Detaches every body and collider still registered.
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  /// Whether the fixed-step loop steps this world.
  bool autoSimulation = true;

  /// Registers a body; colliders below it with no nearer body move onto it.
  void AddBody(Rigidbody2D* body);
  /// Unregisters a body; its colliders go to the next body up or become static.
  void RemoveBody(Rigidbody2D* body);
  /// Registers a collider on its nearest body (or its own static body).
  void AddCollider(Collider2D* collider);
  /// Unregisters a collider and forgets its pairs (no exit callbacks).
  void RemoveCollider(Collider2D* collider);
  /// Geometry, offset or trigger flag changed: fixtures are rebuilt.
  void ColliderChanged(Collider2D* collider);
  /// Body type, mass, drag, gravity scale or rotation freeze changed.
  void BodyChanged(Rigidbody2D* body);
  /// Detaches everything (the world is going away).
  void DetachAll();
  /// Every registered body and collider in `root`'s subtree.
  void CollectSubtree(GameObject* root, std::vector<Rigidbody2D*>& bodies,
                      std::vector<Collider2D*>& colliders);

  /// Pushes moved transforms in; with a step length, also the pending moves.
  void Sync(bool applyMoves, float dt = 0.0f);
  /// Teleports one body to its transform if code moved the transform since the last sync.
  void SyncBody(Rigidbody2D* body);
  /// Sync, step, write back, collect and dispatch contacts.
  void Step(float dt);
  /// Pushes the service's gravity into the Box2D world.
  void GravityChanged();

  /// The Box2D world itself.
  b2World& box2d() { return *world_; }
  /// Whether two colliders may touch: not one body, colliding layers, a moving body for triggers, a dynamic
  /// body for solid contacts.
  bool PairAllowed(const Collider2DState& a, const Collider2DState& b) const;
  /// Colliders whose fixtures pass `test`, filtered by mask and trigger mode, in creation order.
  template <class Test>
  std::vector<Collider2D*> Query(const b2AABB& box, int mask, bool hitTriggers, Test&& test);

  /// The world-side state of a collider, body or fixture (null while outside a world).
  static Collider2DState* StateOf(const Collider2D* c) { return c->state_.get(); }
  static Body2DState* StateOf(const Rigidbody2D* b) { return b->state_.get(); }
  static Collider2DState* StateOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DState*>(f->GetUserData().pointer);
  }

  /// The pending move target, else the simulated position.
  Vector2 BodyPosition(const Rigidbody2D* body) const;
  /// Degrees; the pending target, else the simulated angle.
  float BodyRotation(const Rigidbody2D* body) const;
  /// Moves a body at once (null leaves that part alone); cancels the matching pending move.
  void SetBodyPose(Rigidbody2D* body, const Vector2* position, const float* degrees);

 private:
  void Attach(Collider2D* c, Rigidbody2D* body);
  void Detach(Collider2D* c);
  void BuildFixtures(Collider2DState& s);
  void ClearFixtures(Collider2DState& s);
  void ConfigureBody(Rigidbody2D* body);
  void ApplyMass(Rigidbody2D* body);
  Rigidbody2D* FindBody(const Collider2D* c) const;
  Affine2 ToOwner(const Collider2DState& s) const;
  void TeleportToTransform(Rigidbody2D* body);
  void WriteBack();
  void CollectContacts(std::vector<Contact2DEvent>& events);

  Physics2DService& service_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter2D> filter_;
  /// Registered bodies and colliders with the change stamps the sync compares.
  physics_core::StampWatch<Rigidbody2D> bodies_;
  physics_core::StampWatch<Collider2D> colliders_;
  /// Collider ids and the pairs touching after the last step.
  physics_core::ContactBook<Contact2DTraits> contacts_;
  bool stepping_ = false;
};

template <class Test>
std::vector<Collider2D*> World2D::Query(const b2AABB& box, int mask, bool hitTriggers, Test&& test) {
  Sync(false);
  struct Callback : b2QueryCallback {
    std::set<Collider2DState*> found;
    int mask = 0;
    bool hitTriggers = true;
    Test* test = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2DState* s = World2D::StateOf(fixture);
      if (!s || found.count(s)) return true;
      if (!(mask & (1 << s->collider->gameObject()->layer()))) return true;
      if (!hitTriggers && s->collider->isTrigger()) return true;
      if ((*test)(fixture)) found.insert(s);
      return true;
    }
  } cb;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.test = &test;
  world_->QueryAABB(&cb, box);
  std::vector<Collider2DState*> states(cb.found.begin(), cb.found.end());
  std::sort(states.begin(), states.end(), [](auto* x, auto* y) { return x->seq < y->seq; });
  std::vector<Collider2D*> out;
  for (auto* s : states) out.push_back(s->collider);
  return out;
}

}  // namespace engine::physics2d_internal
