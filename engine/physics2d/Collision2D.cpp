// The 2D collision record.
#include "engine/physics2d/Collision2D.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

// Both bodies are looked up once, here, so moving a collider under another body later does not
// change which bodies this record names. A null collider leaves its body null.
Collision2D::Collision2D(Collider2D* self, Collider2D* other, Vector2 relativeVelocity,
                         std::vector<ContactPoint2D> contacts)
    : self_(self),
      other_(other),
      selfBody_(self ? self->attachedRigidbody() : nullptr),
      otherBody_(other ? other->attachedRigidbody() : nullptr),
      relativeVelocity_(relativeVelocity),
      contacts_(std::move(contacts)) {}

GameObject* Collision2D::gameObject() const {
  Collider2D* c = other_.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  // For a collider on a child object this is the body's transform, while gameObject() still gives
  // the collider's own object.
  if (Rigidbody2D* b = otherBody_.get()) return b->transform();
  Collider2D* c = other_.get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
