// The collision record handed to collision callbacks.
#include "engine/physics/Collision.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Records one touching pair for a callback. The other collider's body is looked up once, at
// construction, and held by reference beside the colliders, so the accessors check for null before
// using them.
Collision::Collision(Collider* thisCollider, Collider* other, Vector3 relativeVelocity,
                     std::vector<ContactPoint> contacts)
    : self_(thisCollider),
      other_(other),
      otherBody_(other ? other->attachedRigidbody() : nullptr),
      relativeVelocity_(relativeVelocity),
      contacts_(std::move(contacts)) {}

Rigidbody* Collision::rigidbody() const { return otherBody_.get(); }

GameObject* Collision::gameObject() const {
  Collider* c = other_.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  // The body takes precedence: for a collider on a child object this gives the body's transform,
  // while gameObject() gives the child.
  if (Rigidbody* b = otherBody_.get()) return b->transform();
  Collider* c = other_.get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
