// Designer one-shot move of a transform from a start to an end position.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Moves `TransformToTween` from its position (or `StartPosition`) to `EndPosition` (or by their difference).
class CustomPositionTween : public engine::Behaviour {
 public:
  /// The moved transform (its own object's when first placed).
  engine::Ref<engine::Transform> TransformToTween;
  /// Fraction of the way over time, unclamped (above 1 overshoots); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time; 0 or less places the end at once.
  float Duration = 0.5f;
  /// Reads and writes the local position instead of the world position.
  bool UseLocalPosition = false;
  /// Starts from where the transform is instead of `StartPosition`.
  bool UseTransformPositionAsStartPosition = true;
  /// The end is the start plus `EndPosition` − `StartPosition` (the two give only the displacement).
  bool UseEndStartDeltaAsOffset = false;
  /// Fixed start (and the displacement's origin).
  engine::Vector3 StartPosition{};
  /// Fixed end (and the displacement's target).
  engine::Vector3 EndPosition{};

  /// Fills `TransformToTween` from the own object.
  void Reset();
  /// Starts one more move beside any running one.
  void Tween();
  /// Stops every running move; the transform stays where it is.
  void StopTween();

 private:
  engine::Vector3 ReadPosition() const;
  void WritePosition(engine::Vector3 p) const;
  engine::Routine TweenCRT();
};
