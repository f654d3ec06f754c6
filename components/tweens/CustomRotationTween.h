// Designer one-shot turn of a transform to an end rotation.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Turns `TransformToTween` from its rotation (or `StartRotationEuler`) to `EndRotationEuler`, ending exactly
/// there.
class CustomRotationTween : public engine::Behaviour {
 public:
  /// The turned transform (its own object's when first placed).
  engine::Ref<engine::Transform> TransformToTween;
  /// Fraction of the turn over time (clamped to [0, 1]); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of the turn; 0 or less sets the end rotation at once.
  float Duration = 0.5f;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Blends the two Euler fields angle by angle (more than half turns possible) instead of the shortest arc.
  bool UseRotationEuler = false;
  /// Reads and writes the local rotation instead of the world rotation.
  bool UseLocalRotation = false;
  /// Starts the arc from the transform's rotation instead of `StartRotationEuler`.
  bool UseTransformRotationAsStartRotation = true;
  /// Start rotation, degrees.
  engine::Vector3 StartRotationEuler{};
  /// End rotation, degrees.
  engine::Vector3 EndRotationEuler{};

  /// Fills `TransformToTween` from the own object.
  void Reset();
  /// Starts one more turn beside any running one.
  void Tween();
  /// Stops every running turn; the rotation stays where it is.
  void StopTween();

 private:
  void WriteRotation(engine::Quaternion q) const;
  engine::Routine TweenCRT();
};
