// The abstract target that path movers steer: they hand it a world position and a rotation, and
// the implementation decides what moves (a transform, a rigid body, a character).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Scene component a path mover drives. Movers call both operations from their own update, once
/// per placement; implementations may move or reparent objects inside them but should not
/// destroy the mover.
class AbstractMovementControllable : public engine::Behaviour {
 public:
  /// Moves the target to a world position (world units).
  virtual void SetPosition(const engine::Vector3& position) = 0;
  /// Turns the target to a world rotation.
  virtual void SetRotation(const engine::Quaternion& rotation) = 0;
};
