// The looping scale pulse.
#include "components/tweens/RepeatableScaleTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Pulses a transform's local scale from a per-frame routine that turns elapsed time into a phase,
// the phase into a curve factor, and the factor into a blend of StartScale and EndScale. The
// routine runs under the key "CRT", and starting stops that key first, so a restart does not leave
// two pulses writing the same scale. The fields are read afresh on each frame, so edits to a
// running pulse show on its next step.
void RepeatableScaleTween::OnEnable() {
  if (StartOnEnable) StartScaling();
}

void RepeatableScaleTween::OnDisable() {
  if (!StopOnDisable) return;
  StopScaling();
  // The stop has to come first, or a later step of the pulse could overwrite the restored scale.
  if (TargetTransform) TargetTransform->set_localScale(StartScale);
}

void RepeatableScaleTween::StartScaling() {
  StopScaling();
  if (!TargetTransform) {
    engine::Log::Error("RepeatableScaleTween - TargetTransform is not set; nothing is scaled", this);
    return;
  }
  // The negated comparison also catches a NaN duration. The routine starts all the same, and
  // PingPong then gives it phase 0 on each frame.
  if (!(Duration > 0.0f))
    engine::Log::Warning("RepeatableScaleTween - Duration must be positive; the scale holds StartScale",
                         this);
  StartRoutine("CRT", ScaleCRT());
}

void RepeatableScaleTween::StopScaling() { StopRoutine("CRT"); }

engine::Routine RepeatableScaleTween::ScaleCRT() {
  float t = 0.0f;
  while (TargetTransform) {
    // With Duration 0.25 and t = 0.3125 the second period is a quarter done, so u is 0.75 when
    // mirrored and 0.25 otherwise.
    const float u = TimedTweenSampling::PingPong(t, Duration, UseMirroredSampling);
    TargetTransform->set_localScale(
        engine::Vector3::Lerp(StartScale, EndScale, TimedTweenSampling::Evaluate(Curve, u)));
    t += TimedTweenSampling::FrameTime(UseScaledTime);
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(RepeatableScaleTween) {
  using C = RepeatableScaleTween;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("StartScale", &C::StartScale);
  type.Field("EndScale", &C::EndScale);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseMirroredSampling", &C::UseMirroredSampling);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Field("StopOnDisable", &C::StopOnDisable);
  type.Method("StartScaling", &C::StartScaling);
  type.Method("StopScaling", &C::StopScaling);
}
