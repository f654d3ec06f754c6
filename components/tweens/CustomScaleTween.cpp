// The one-shot scale change.
#include "components/tweens/CustomScaleTween.h"

#include <utility>

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Changes a transform's local scale over time in a routine that Tween starts and StopTween stops
// by name. The routine works out both ends once, swaps them if asked, and writes a curve-weighted
// scale each frame. It finishes on the exact end scale.
void CustomScaleTween::Reset() { TransformToTween = transform(); }

void CustomScaleTween::Tween() {
  if (!TransformToTween) {
    engine::Log::Error("CustomScaleTween - TransformToTween is not set; nothing is scaled", this);
    return;
  }
  StartRoutine("CRT", TweenCRT());
}

void CustomScaleTween::StopTween() { StopRoutine("CRT"); }

engine::Routine CustomScaleTween::TweenCRT() {
  engine::Vector3 s = UseTransformScaleAsStartScale ? TransformToTween->localScale() : StartScale;
  engine::Vector3 e = UseEndStartDeltaAsOffset ? s + (EndScale - StartScale) : EndScale;
  // Swapped after the offset is applied: a current scale of 2 with StartScale 1 and EndScale 3
  // gives 2 to 4, reversed to 4 to 2. A curve starting at 0 therefore jumps to 4 on the first
  // write.
  if (ShouldReverse) std::swap(s, e);
  const engine::Vector3 delta = e - s;
  for (float t = 0.0f; t < Duration;) {
    if (TransformToTween)
      TransformToTween->set_localScale(s + delta * TimedTweenSampling::Evaluate(Curve, t / Duration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // Skips the curve, so one that ends away from 1 still finishes at this scale.
  if (TransformToTween) TransformToTween->set_localScale(e);
}

ENGINE_REGISTER_TYPE(CustomScaleTween) {
  using C = CustomScaleTween;
  type.Base<engine::Behaviour>();
  type.Field("TransformToTween", &C::TransformToTween);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseTransformScaleAsStartScale", &C::UseTransformScaleAsStartScale);
  type.Field("UseEndStartDeltaAsOffset", &C::UseEndStartDeltaAsOffset);
  type.Field("StartScale", &C::StartScale);
  type.Field("EndScale", &C::EndScale);
  type.Field("ShouldReverse", &C::ShouldReverse);
  type.Method("Tween", &C::Tween);
  type.Method("StopTween", &C::StopTween);
  type.Reset(&C::Reset);
}
