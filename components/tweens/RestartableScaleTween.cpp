// The restartable scale pulse.
#include "components/tweens/RestartableScaleTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Plays a one-shot pulse by multiplying BaseScale by a curve value on each frame, then writes
// BaseScale itself. The base comes from the field and is never read back from the transform, so
// restarting in the middle of a pulse does not compound the scale.
void RestartableScaleTween::Reset() { TargetTransform = transform(); }

void RestartableScaleTween::OnEnable() {
  if (StartOnEnable) StartScale();
}

void RestartableScaleTween::StartScale() {
  // Stopping before the checks means that the early returns below also leave no older pulse
  // running.
  StopRoutine("CRT");
  if (!TargetTransform) {
    engine::Log::Error("RestartableScaleTween - TargetTransform is not set; nothing is scaled", this);
    return;
  }
  if (!gameObject()->activeInHierarchy()) {
    // Code may pulse a hidden display; an inactive object cannot run the pulse, so it shows its end state.
    TargetTransform->set_localScale(BaseScale);
    return;
  }
  StartRoutine("CRT", ScaleCRT());
}

engine::Routine RestartableScaleTween::ScaleCRT() {
  for (float t = 0.0f; t < Duration;) {
    if (!TargetTransform) co_return;
    // The curve value is a factor and not a blend: a BaseScale of 2 on each axis and a curve value
    // of 1.2 give 2.4.
    TargetTransform->set_localScale(BaseScale * TimedTweenSampling::Evaluate(Curve, t / Duration));
    t += TimedTweenSampling::FrameTime(UseScaledTime);
    co_await engine::NextFrame();
  }
  // Drops the multiplier, so the pulse settles on the base even when the curve does not end at 1.
  if (TargetTransform) TargetTransform->set_localScale(BaseScale);
}

ENGINE_REGISTER_TYPE(RestartableScaleTween) {
  using C = RestartableScaleTween;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("BaseScale", &C::BaseScale);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Method("StartScale", &C::StartScale);
  type.Reset(&C::Reset);
}
