// What a collision callback receives: the other collider, its body, the relative velocity
// and the contact points of one touching pair, seen from the receiving collider.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
  /// World position of the contact.
  Vector3 point;
  /// Unit normal pointing from the other collider towards the receiving one.
  Vector3 normal;
  /// Distance between the surfaces at this point (negative while they overlap).
  float separation = 0.0f;
};

/// A touching pair as one of its colliders sees it.
class Collision {
 public:
  Collision() = default;
  /// Built by the physics world.
  Collision(Collider* thisCollider, Collider* other, Vector3 relativeVelocity,
            std::vector<ContactPoint> contacts);

  /// The other collider (null once it is destroyed).
  Collider* collider() const { return other_.get(); }
  /// The receiving collider.
  Collider* thisCollider() const { return self_.get(); }
  /// The other collider's body, null for a static collider.
  Rigidbody* rigidbody() const;
  /// The other collider's object.
  GameObject* gameObject() const;
  /// The other collider's body's transform, or the collider's own when it has no body.
  Transform* transform() const;
  /// Velocity of the other body relative to the receiving one (m/s), as it was before the step that found the
  /// contact.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  /// Contact points of the pair in this step.
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  /// Number of contact points.
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  /// Contact point by index in [0, contactCount); throws `std::out_of_range` outside.
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<std::size_t>(index)); }

 private:
  Ref<Collider> self_;
  Ref<Collider> other_;
  Ref<Rigidbody> otherBody_;
  Vector3 relativeVelocity_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace engine
