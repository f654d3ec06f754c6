// Circular motion of a transform around the point where it was enabled.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame puts the target at `CenterPosition` + `PrimaryAxisVector` × cos(angle) +
/// `SecondaryAxisVector` × sin(angle); the axes' lengths are the radii. The first frame after an
/// enable moves the target from the centre onto the circle.
class CircleMovement : public engine::Behaviour {
 public:
  /// What circles (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// World centre of the circle; the target's world position when enabled.
  engine::Vector3 CenterPosition;
  /// World offset at angle 0.
  engine::Vector3 PrimaryAxisVector{1.0f, 0.0f, 0.0f};
  /// World offset at angle 90.
  engine::Vector3 SecondaryAxisVector{0.0f, 1.0f, 0.0f};
  /// Degrees per second of scaled time; negative turns the other way.
  float AngleSpeed = 90.0f;
  /// Current angle, degrees in [0, 360); kept across enables.
  float _currentAngle = 0.0f;

  /// `TargetTransform` := its own transform (for editor tooling).
  void ExternalComponentReset();
  /// Takes its own transform when first placed.
  void Reset() { ExternalComponentReset(); }
  /// The centre := the target's world position.
  void OnEnable() override;
  /// Advances the angle and places the target.
  void Update() override;
};
