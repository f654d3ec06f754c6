// Leans a body from its speed and its owner's input: sideways by input times speed, forwards when it
// slows down.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// Every physics step eases a side angle towards the input's x and a forward angle towards the speed
/// lost since the last step, then writes them as the world z angle of `SideAxis` (side angle × speed
/// × strength) and the world x angle of `ForwardAxis` (forward angle × strength), keeping their other
/// angles. A missing axis is skipped; a missing body counts as standing still.
class BodyTilting : public engine::Behaviour {
 public:
  /// Input direction set by the owner every frame; only x is read ([−1, 1] usually).
  engine::Vector2 ExternalInputDirection;
  /// The body whose speed drives the tilt.
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// Leaned sideways about its z axis.
  engine::Ref<engine::Transform> SideAxis;
  /// Leaned forwards about its x axis.
  engine::Ref<engine::Transform> ForwardAxis;
  /// Per second rate at which the side angle follows the input (factor clamped to [0, 1] per step).
  float SideAngleSmooth = 3.0f;
  /// Degrees of side lean per unit of side angle and per unit of speed.
  float SideAngleStrength = 4.0f;
  /// Per second rate at which the forward angle follows the speed lost (factor clamped to [0, 1]).
  float ForwardAngleSmooth = 1.0f;
  /// Degrees of forward lean per unit of forward angle.
  float ForwardAngleStrength = 100.0f;
  /// Eased input x.
  float _sideAngle = 0.0f;
  /// Eased speed lost per step, world units per second.
  float _forwardAngle = 0.0f;
  /// The body's speed at the previous step, world units per second.
  float _lastFrameVelocityMagnitude = 0.0f;

  /// One tilt step of the current delta time (the fixed step inside physics steps).
  void BodyTilt();
  /// Tilts.
  void FixedUpdate() override;
};
