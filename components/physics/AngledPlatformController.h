// A platform that tilts about the world z axis under the weight of the bodies on it.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Tilts toward the side that carries more moment, within `AngleLimits`.
class AngledPlatformController : public engine::Behaviour {
 public:
  /// Layers whose bodies count.
  engine::LayerMask LayerMask{~0};
  /// The platform body (own by default).
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// Bodies on the platform (one entry per touching collider).
  std::vector<engine::Ref<engine::Rigidbody>> RigidbodyList;
  /// Lowest and highest angle, degrees.
  engine::Vector2 AngleLimits{-45, 45};
  /// Degrees per unit of moment and second.
  float RotationFactor = 0.5f;
  /// Scale of the turn by the fraction of the upper limit already reached; 0 at level keeps a
  /// level platform level.
  engine::AnimationCurvePtr RotationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void Reset();
  /// Tilts by the moment of the listed bodies.
  void FixedUpdate() override;
  /// Lists the other body when its layer counts.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Removes one entry of the other body.
  void OnCollisionExit(const engine::Collision& collision) override;
};
