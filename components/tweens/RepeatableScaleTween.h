// Designer pulse of a transform's local scale, back and forth until stopped.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Loops the local scale of `TargetTransform` between `StartScale` and `EndScale`.
class RepeatableScaleTween : public engine::Behaviour {
 public:
  /// The pulsed transform (an error is logged on start when it is not set).
  engine::Ref<engine::Transform> TargetTransform;
  /// Local scale at the start of each period.
  engine::Vector3 StartScale{1.0f, 1.0f, 1.0f};
  /// Local scale at the end of each period.
  engine::Vector3 EndScale{1.0f, 1.0f, 1.0f};
  /// Shape of one period (factor clamped to [0, 1]); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds per period; must be positive (0 or less holds `StartScale`, with a warning).
  float Duration = 0.25f;
  /// Every other period runs backwards; off, each period jumps back to `StartScale`.
  bool UseMirroredSampling = true;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Starts the pulse whenever the component is enabled.
  bool StartOnEnable = false;
  /// Stops the pulse and sets the local scale to `StartScale` when the component is disabled.
  bool StopOnDisable = false;

  /// Runs on enable: starts the pulse when `StartOnEnable` is set.
  void OnEnable() override;
  /// Runs on disable: with `StopOnDisable`, stops and restores `StartScale`.
  void OnDisable() override;
  /// Stops a running pulse and starts a new one from t = 0.
  void StartScaling();
  /// Stops the pulse; the scale stays where it is.
  void StopScaling();

 private:
  engine::Routine ScaleCRT();
};
