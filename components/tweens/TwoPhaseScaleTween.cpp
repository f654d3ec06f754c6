// The intro-then-pulse scale animation.
#include "components/tweens/TwoPhaseScaleTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

void TwoPhaseScaleTween::OnEnable() {
  if (StartOnEnable) StartScaling();
}

// With StopOnDisable off, this component does nothing itself to end the routine or restore the
// scale.
void TwoPhaseScaleTween::OnDisable() {
  if (StopOnDisable) StopScaling();
}

void TwoPhaseScaleTween::StartScaling() {
  // Stopped before the target check, so a start that fails still ends the previous run and two
  // routines never scale the same target.
  StopRoutine("CRT");
  if (!TargetTransform) {
    engine::Log::Error("TwoPhaseScaleTween - TargetTransform is not set; nothing is scaled", this);
    return;
  }
  // Written as a negated comparison so that NaN is caught as well. It only warns; the intro still
  // plays.
  if (!(Duration > 0.0f))
    engine::Log::Warning("TwoPhaseScaleTween - Duration must be positive; the loop holds StartScale", this);
  StartRoutine("CRT", ScaleCRT());
}

void TwoPhaseScaleTween::StopScaling() {
  // Must precede the restore, or the routine could overwrite the restored scale on its next frame.
  StopRoutine("CRT");
  // Before the first capture there is no scale to go back to; writing the zero start value would hide the
  // object.
  if (ResetToInitialScaleOnStop && _hasInitialScale && TargetTransform)
    TargetTransform->set_localScale(_initialScale);
}

engine::Routine TwoPhaseScaleTween::ScaleCRT() {
  if (InitialDelay > 0.0f) co_await engine::WaitForSeconds(InitialDelay);
  // The target may have gone during any wait, so it is tested again after each one before use.
  if (!TargetTransform) co_return;
  _initialScale = TargetTransform->localScale();
  _hasInitialScale = true;
  float t = 0.0f;
  // A duration of 0 or less skips the intro, which also avoids dividing by zero.
  while (t < InitialDuration && TargetTransform) {
    // Going from scale 2 to 1 over 0.25 seconds, t = 0.125 gives a ratio of 0.5; the default curve
    // returns 0.5 there and the scale is 1.5.
    TargetTransform->set_localScale(_initialScale +
                                    (StartScale - _initialScale) *
                                        TimedTweenSampling::Evaluate(InitialCurve, t / InitialDuration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!TargetTransform) co_return;
  // The loop leaves before drawing a ratio of 1, so the exact target is set here, whatever the
  // curve ends on.
  TargetTransform->set_localScale(StartScale);
  if (Delay > 0.0f) co_await engine::WaitForSeconds(Delay);
  t = 0.0f;
  // Has no end of its own: it runs until StopRoutine or the loss of the target. With a Duration of
  // 0.25, u is 0.5 at t = 0.125, 1 at 0.25 and 0 again at 0.5.
  while (TargetTransform) {
    const float u = TimedTweenSampling::PingPong(t, Duration, true);
    TargetTransform->set_localScale(StartScale +
                                    (EndScale - StartScale) * TimedTweenSampling::Evaluate(Curve, u));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(TwoPhaseScaleTween) {
  using C = TwoPhaseScaleTween;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("InitialDelay", &C::InitialDelay);
  type.Field("InitialDuration", &C::InitialDuration);
  type.Field("InitialCurve", &C::InitialCurve);
  type.Field("Delay", &C::Delay);
  type.Field("Duration", &C::Duration);
  type.Field("Curve", &C::Curve);
  type.Field("StartScale", &C::StartScale);
  type.Field("EndScale", &C::EndScale);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Field("StopOnDisable", &C::StopOnDisable);
  type.Field("ResetToInitialScaleOnStop", &C::ResetToInitialScaleOnStop);
  type.Field("_initialScale", &C::_initialScale);
  type.Method("StartScaling", &C::StartScaling);
  type.Method("StopScaling", &C::StopScaling);
}
