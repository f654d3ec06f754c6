// Rocks a transform between two rotations on a triangle wave shaped by a curve, every physics step.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every physics step: local rotation = Slerp(`_minQ`, `_maxQ`, `Curve`(u)), u running 0 → 1 → 0 in 2 ×
/// `Period`.
class RotationSineFixedUpdate : public engine::Behaviour {
 public:
  /// What turns (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Euler degrees of one end.
  engine::Vector3 Min{-60.0f, 0.0f, 0.0f};
  /// Euler degrees of the other end.
  engine::Vector3 Max{60.0f, 0.0f, 0.0f};
  /// Shape of the swing over u in [0, 1].
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds from one end to the other; 0 or less holds `Min` (with a warning, once).
  float Period = 1.0f;
  /// Fraction of `Period` the clock starts at when enabled.
  float PeriodOffsetFactor = 0.5f;
  /// Rotation of `Min`, built when it wakes.
  engine::Quaternion _minQ = engine::Quaternion::identity();
  /// Rotation of `Max`, built when it wakes.
  engine::Quaternion _maxQ = engine::Quaternion::identity();
  /// Seconds on the swing's clock.
  float _t = 0.0f;

  /// Takes its own transform when first placed.
  void Reset();
  /// Builds the two end rotations.
  void Awake() override;
  /// Starts the clock at `Period` × `PeriodOffsetFactor`.
  void OnEnable() override;
  /// Advances the clock and turns the target.
  void FixedUpdate() override;

 private:
  bool _warnedPeriod = false;
};
