// The shared scheme of the value tween effects: one scene value moved from a start to an end over a
// duration on an easing curve, and the rule that decides when the effect reports completion.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/runtime/Routine.h"

/// A sequence effect that tweens one value in scaled time. Each `Execute` starts a run of its own: the
/// tween routine writes the value of the time accumulated before each frame (its first frame inside
/// `Execute`) and writes the end value in the first frame in which that time reaches `_duration`. A second
/// `Execute` while a run goes on starts a second run beside it; both write every frame and each completes
/// by the rule it started with. The routines end with the effect's object; a target that goes away during
/// a run is no longer written, but the run still keeps its time and completes by its rule.
class TweenEffectBase : public SequenceEffectBase {
 public:
  /// When a run reports completion (stored numbers).
  enum class ExecutionType {
    /// Inside `Execute`, after the first value has been written; the tween plays on.
    ExecuteImmediately = 0,
    /// When the run writes its end value.
    UseDurationToExecute = 1,
    /// `_customExecuteDelay` seconds of scaled time after `Execute`, whatever the tween does.
    UseCustomExecuteDelay = 2,
  };

  /// Tween length, seconds of scaled time; 0 or less (or not a number) writes the end value at once.
  float _duration = 0.5f;
  /// The completion rule of the runs started from now on.
  ExecutionType _executionType = ExecutionType::UseDurationToExecute;
  /// Seconds of scaled time from `Execute` to completion under `UseCustomExecuteDelay` (0 or less: the
  /// next frame).
  float _customExecuteDelay = 0.25f;
  /// Interpolation factor over the time fraction t / `_duration`; the lerp clamps it to [0, 1]. Empty
  /// counts as the straight line.
  engine::AnimationCurvePtr _curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

 protected:
  /// Starts a run: the tween routine ("TweenCRT", first step now) or, for a zero duration, the end step;
  /// then the completion rule (the delay routine "ExecuteDelayCRT", or the report now).
  void CustomExecute() override;

  /// `_curve` at `fraction` (the fraction itself without a curve).
  float Ease(float fraction) const;
  /// Runs once per run inside `Execute`, before anything is written: at the tween routine's first step
  /// (`animated`) or before the end step of a zero duration. Resolves and checks the targets and caches
  /// start values.
  virtual void BeginRun(bool animated) {}
  /// Writes a frame's value at the time fraction `fraction` in [0, 1); by default at factor `Ease(fraction)`.
  virtual void WriteFrame(float fraction) { WriteValue(Ease(fraction)); }
  /// Writes the end value; by default at factor `Ease(1)`.
  virtual void WriteEnd() { WriteValue(Ease(1.0f)); }
  /// Writes the value at interpolation factor `factor`; a missing target is skipped without a log.
  virtual void WriteValue(float factor) {}
  /// Logs a warning that `fields` (names with their verb: "_image is") are not set, so the run changes
  /// nothing of theirs.
  void WarnMissing(const std::string& typeName, const std::string& fields) const;

 private:
  // Writes the end value, then reports under `UseDurationToExecute`.
  void EndStep(ExecutionType rule);
  engine::Routine TweenCRT(float duration, ExecutionType rule);
  engine::Routine ExecuteDelayCRT(float delay);
};

ENGINE_ENUM_NAME(TweenEffectBase::ExecutionType, "TweenEffectBase.ExecutionType")
