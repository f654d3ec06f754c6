// Looping squash and stretch of a transform's scale, with an optional hop of its local position.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame while `UseSquashStretch`: t = ((game time + `RandomTOffset`) mod `SingleScalingTime`) /
/// `SingleScalingTime`, then `MoveProgress(t)`. A cycle of 0 or less holds the pose of t = 0 (warning, once).
class SquashStretch : public engine::Behaviour {
 public:
  /// Loops while set; `Stop()` clears it.
  bool UseSquashStretch = true;
  /// Moves the local position along `PositionCurveOnMovement`.
  bool UsePosition = true;
  /// Scales along `ScaleCurveOnMovement`.
  bool UseScale = true;
  /// The animated object (nothing moves while it is empty).
  engine::Ref<engine::Transform> ScaleTransform;
  /// Over the cycle: 1 full squash, −1 full stretch, 0 rest (empty: rest).
  engine::AnimationCurvePtr ScaleCurveOnMovement = engine::AnimationCurve::Create();
  /// Seconds of one cycle.
  float SingleScalingTime = 0.25f;
  /// Blend from `StartLocalPosition` to `EndLocalPosition` over the cycle (empty: the start).
  engine::AnimationCurvePtr PositionCurveOnMovement = engine::AnimationCurve::Create();
  /// Local position at curve value 0.
  engine::Vector3 StartLocalPosition;
  /// Local position at curve value 1.
  engine::Vector3 EndLocalPosition{0.0f, 1.0f, 0.0f};
  /// Rest local scale.
  engine::Vector3 NormalScale_0{1.0f, 1.0f, 1.0f};
  /// Local scale at full squash.
  engine::Vector3 SquashScale_1{1.0f, 1.0f, 1.0f};
  /// Local scale at full stretch.
  engine::Vector3 StretchScale_m1{1.0f, 1.0f, 1.0f};
  /// Seconds of phase shift: low (x) and high (y) end of the draw at each enable.
  engine::Vector2 RandomTOffsetRange;
  /// Seconds of phase shift drawn when enabled.
  float RandomTOffset = 0.0f;

  /// Applies the pose for cycle position t in [0, 1].
  void MoveProgress(float t);
  /// Ends the looping and restores the rest pose.
  void Stop();
  /// Draws the phase shift.
  void OnEnable() override;
  /// Advances the loop.
  void Update() override;

 private:
  bool _warnedCycle = false;
};
