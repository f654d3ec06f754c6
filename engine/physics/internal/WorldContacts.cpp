// The 3D world's contacts: the Bullet filters that apply the pair rules, the stamping of
// contact points with the colliders that made them, and the touching pairs read from Bullet's
// manifolds after each step, handed to the shared bookkeeping for enter, stay and exit.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"
#include "engine/physics/internal/WorldParts.h"

namespace engine::physics_internal {

namespace {

// Surfaces closer than this count as touching (contacts and triggers alike).
constexpr float kContactOffset = 0.01f;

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

}  // namespace

void InstallContactCallbacks() {
  gContactAddedCallback = &ContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const ObjectTag* ta = TagOf(a);
  const ObjectTag* tb = TagOf(b);
  if (!ta || !tb) return btCollisionDispatcher::needsCollision(a, b);
  if (!world_->ObjectPairAllowed(*ta, *tb)) return false;
  return World::Awake(*ta) || World::Awake(*tb);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const ObjectTag* t0 = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* t1 = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!t0 || !t1) return true;
  if (t0->body && t0->body == t1->body) return false;
  return t0->body || t1->body;
}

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

ColliderState* World::ColliderOfPoint(const btCollisionObject* object, int stampedIndex) const {
  if (int id = IdOfStamp(stampedIndex)) return contacts_.StateById(id);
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

Vector3 ContactTraits::VelocityOf(const ColliderState& s) {
  const BodyState* state = s.body ? World::StateOf(s.body) : nullptr;
  if (!state) return Vector3::zero();
  const BodyState& b = *state;
  return FromBt(s.body->isKinematic() ? b.rb->getLinearVelocity() : b.preStepVelocity);
}

void ContactTraits::Deliver(Component* c, const ContactEvent& e, Collider* other) {
  using physics_core::Phase;
  if (e.trigger) {
    if (e.phase == Phase::Enter)
      c->OnTriggerEnter(other);
    else if (e.phase == Phase::Stay)
      c->OnTriggerStay(other);
    else
      c->OnTriggerExit(other);
    return;
  }
  if (e.phase == Phase::Enter)
    c->OnCollisionEnter(e.collision);
  else if (e.phase == Phase::Stay)
    c->OnCollisionStay(e.collision);
  else
    c->OnCollisionExit(e.collision);
}

void World::CollectContacts(std::vector<ContactEvent>& events) {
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
      bool swap = false;
      auto& touch = contacts_.Touching(s0, s1, &swap);
      touch.trigger = touch.a->collider->isTrigger() || touch.b->collider->isTrigger();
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
  // Pairs of sleepers keep their state silently, touching or not (Bullet stops reporting them).
  contacts_.Close(
      events, [this](const ColliderState& a, const ColliderState& b) { return !Awake(a) && !Awake(b); },
      [this](const ColliderState& a, const ColliderState& b) {
        return !Awake(a) && !Awake(b) && PairAllowed(a, b);
      });
}

}  // namespace engine::physics_internal
