// What a 2D collision callback receives: the other collider and body, the relative velocity and
// the contact points of one touching pair, seen from the receiving collider.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point where two 2D colliders touch.
struct ContactPoint2D {
  /// World position.
  Vector2 point;
  /// Unit normal pointing from the other collider towards the receiving one.
  Vector2 normal;
  /// Distance between the surfaces (negative while they overlap).
  float separation = 0.0f;
};

/// A touching 2D pair as one of its colliders sees it.
class Collision2D {
 public:
  Collision2D() = default;
  /// Built by the 2D world.
  Collision2D(Collider2D* self, Collider2D* other, Vector2 relativeVelocity,
              std::vector<ContactPoint2D> contacts);

  /// The other collider (null once destroyed).
  Collider2D* collider() const { return other_.get(); }
  /// The receiving collider.
  Collider2D* otherCollider() const { return self_.get(); }
  /// The other collider's body, null when static.
  Rigidbody2D* rigidbody() const { return otherBody_.get(); }
  /// The receiving collider's body.
  Rigidbody2D* otherRigidbody() const { return selfBody_.get(); }
  /// The other collider's object.
  GameObject* gameObject() const;
  /// The other body's transform, or the other collider's when it is static.
  Transform* transform() const;
  /// Velocity of the other body relative to the receiving one, before the step that found the contact.
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  /// Contact points of this step.
  const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  /// Contact by index in [0, contactCount); throws `std::out_of_range` outside.
  const ContactPoint2D& GetContact(int index) const { return contacts_.at(static_cast<std::size_t>(index)); }

 private:
  Ref<Collider2D> self_;
  Ref<Collider2D> other_;
  Ref<Rigidbody2D> selfBody_;
  Ref<Rigidbody2D> otherBody_;
  Vector2 relativeVelocity_;
  std::vector<ContactPoint2D> contacts_;
};

}  // namespace engine
