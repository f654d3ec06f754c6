// Designer scale animation in two phases: an eased intro to a start scale, then an endless pulse.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Eases `TargetTransform` from its scale to `StartScale`, then ping-pongs between `StartScale` and
/// `EndScale`.
class TwoPhaseScaleTween : public engine::Behaviour {
 public:
  /// The scaled transform (an error is logged on start when it is not set).
  engine::Ref<engine::Transform> TargetTransform;
  /// Seconds of scaled time before the intro.
  float InitialDelay = 0.0f;
  /// Seconds of scaled time of the intro.
  float InitialDuration = 0.25f;
  /// Shape of the intro (unclamped); an unset curve reads 0.
  engine::AnimationCurvePtr InitialCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time between the intro and the loop.
  float Delay = 0.0f;
  /// Seconds per half period of the loop; must be positive (0 or less holds `StartScale`, with a warning).
  float Duration = 0.25f;
  /// Shape of the loop (unclamped); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Target of the intro and one end of the loop.
  engine::Vector3 StartScale{1.0f, 1.0f, 1.0f};
  /// Other end of the loop.
  engine::Vector3 EndScale{1.0f, 1.0f, 1.0f};
  /// Starts whenever the component is enabled.
  bool StartOnEnable = false;
  /// Calls `StopScaling()` when the component is disabled.
  bool StopOnDisable = false;
  /// `StopScaling()` restores the scale captured at the start of the intro.
  bool ResetToInitialScaleOnStop = true;
  /// Run-time: the local scale captured at the start of the last intro (zero before any).
  engine::Vector3 _initialScale{};

  /// Runs on enable: starts when `StartOnEnable` is set.
  void OnEnable() override;
  /// Runs on disable: `StopScaling()` when `StopOnDisable` is set.
  void OnDisable() override;
  /// Stops a running animation and starts again from the initial delay.
  void StartScaling();
  /// Stops; with `ResetToInitialScaleOnStop`, restores the captured scale (nothing before any capture).
  void StopScaling();

 private:
  engine::Routine ScaleCRT();
  bool _hasInitialScale = false;
};
