// Designer one-shot change of a transform's local scale to an end scale.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Scales `TransformToTween` from a start to an end scale (or back, with `ShouldReverse`), ending exactly
/// there.
class CustomScaleTween : public engine::Behaviour {
 public:
  /// The scaled transform (its own object's when first placed).
  engine::Ref<engine::Transform> TransformToTween;
  /// Fraction of the way over time, unclamped (above 1 overshoots); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time; 0 or less sets the end scale at once.
  float Duration = 0.5f;
  /// Starts from the transform's local scale instead of `StartScale`.
  bool UseTransformScaleAsStartScale = false;
  /// The end is the start plus `EndScale` − `StartScale`.
  bool UseEndStartDeltaAsOffset = false;
  /// Fixed start scale (and the difference's origin).
  engine::Vector3 StartScale{};
  /// Fixed end scale (and the difference's target).
  engine::Vector3 EndScale{};
  /// Runs from the computed end back to the computed start.
  bool ShouldReverse = false;

  /// Fills `TransformToTween` from the own object.
  void Reset();
  /// Starts one more scale change beside any running one.
  void Tween();
  /// Stops every running change; the scale stays where it is.
  void StopTween();

 private:
  engine::Routine TweenCRT();
};
