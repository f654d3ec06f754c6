// A tween effect that flies a transform (or an interface rectangle's anchored position) from a start
// marker's pose to an end marker's pose: position, world rotation and local scale together.
#pragma once

#include "components/tweens/TweenEffectBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

/// Moves, turns and scales `_targetTransform` from `_startTransform`'s pose to `_endTransform`'s on the
/// tween scheme of its base. An animated run first snaps the target onto the start, then caches the start
/// pose; the end markers are read anew every frame, so a moving end is followed. Rotations are world
/// rotations and scales local scales in every mode.
class TweenPositionRotationScaleEffect : public TweenEffectBase {
 public:
  /// The transform moved, turned and scaled.
  engine::Ref<engine::Transform> _targetTransform;
  /// Start pose (position, world rotation, local scale).
  engine::Ref<engine::Transform> _startTransform;
  /// End pose, read every frame.
  engine::Ref<engine::Transform> _endTransform;
  /// Target of the anchored-position mode.
  engine::Ref<engine::RectTransform> _targetTransformRect;
  /// Start of the anchored-position mode.
  engine::Ref<engine::RectTransform> _startTransformRect;
  /// End of the anchored-position mode, read every frame.
  engine::Ref<engine::RectTransform> _endTransformRect;
  /// At every `Execute` the target becomes `CameraManager`'s camera transform.
  bool _useCameraManagerTransformAsTarget = false;
  /// Interpolate the Euler angles (each in [0, 360), so a turn may take the long way) instead of
  /// interpolating the rotations spherically.
  bool _interpolateRotationInEuler = false;
  /// Move the anchored position of the rectangle target instead of the transform position.
  bool _useAnchoredPosition = false;
  /// Positions are local to the parent instead of world positions.
  bool _isPositionLocal = false;
  /// Scale uniformly by `_scaleCurve` instead of interpolating the marker scales.
  bool _useCustomScaleCurve = false;
  /// Uniform scale factor over the raw time fraction (at the end: over `_curve`(1)); empty counts as the
  /// straight line.
  engine::AnimationCurvePtr _scaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  /// Start position cached at the run's start (local or world, as `_isPositionLocal` says).
  engine::Vector3 _startPosition3;
  /// Start anchored position cached at the run's start (zero when the anchored mode is off).
  engine::Vector2 _startPosition2;
  /// Start world rotation cached at the run's start.
  engine::Quaternion _startRotationQuaternion;
  /// Euler angles of the cached start rotation, degrees in [0, 360).
  engine::Vector3 _startRotationEuler;
  /// Start local scale cached at the run's start.
  engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};

  /// Replaces the target transform (game code and designer commands).
  void SetTarget(engine::Transform* target);

 protected:
  /// Takes the camera transform as target when asked, then starts the run.
  void CustomExecute() override;
  /// Warns about missing markers, snaps onto the start (animated runs only) and caches the start pose. A
  /// missing start marker caches the target's own pose instead, so the target moves from where it is.
  void BeginRun(bool animated) override;
  /// Position (anchored or transform), rotation and scale at `_curve`(fraction); the custom scale at
  /// `_scaleCurve`(fraction).
  void WriteFrame(float fraction) override;
  /// The anchored position (anchored mode), then in every mode the transform position, rotation and scale
  /// at `_curve`(1).
  void WriteEnd() override;

 private:
  engine::Vector3 PositionOf(const engine::Transform* t) const;
  void WriteTransformPosition(float factor);
  void WriteAnchoredPosition(float factor);
  void WriteRotation(float factor);
  void WriteScale(float factor, float customScale);
  float ScaleCurve(float x) const { return _scaleCurve ? _scaleCurve->Evaluate(x) : x; }
};
