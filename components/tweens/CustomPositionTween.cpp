// The one-shot position move.
#include "components/tweens/CustomPositionTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves a transform along a straight line, one write per frame, in a routine started under a fixed
// name. Tween checks the target and starts the routine, which fixes start and displacement once
// and then scales the displacement by the curve. StopTween finds running moves by that same name,
// so the two strings must match.
void CustomPositionTween::Reset() { TransformToTween = transform(); }

void CustomPositionTween::Tween() {
  if (!TransformToTween) {
    engine::Log::Error("CustomPositionTween - TransformToTween is not set; nothing moves", this);
    return;
  }
  StartRoutine("CRT", TweenCRT());
}

void CustomPositionTween::StopTween() { StopRoutine("CRT"); }

engine::Vector3 CustomPositionTween::ReadPosition() const {
  return UseLocalPosition ? TransformToTween->localPosition() : TransformToTween->position();
}

void CustomPositionTween::WritePosition(engine::Vector3 p) const {
  // Tested at each write because the transform can be destroyed between frames.
  if (!TransformToTween) return;
  if (UseLocalPosition)
    TransformToTween->set_localPosition(p);
  else
    TransformToTween->set_position(p);
}

engine::Routine CustomPositionTween::TweenCRT() {
  const engine::Vector3 s = UseTransformPositionAsStartPosition ? ReadPosition() : StartPosition;
  // With a start of 5, StartPosition 1 and EndPosition 3, the end is 5 + 2 = 7 with the offset on
  // and 3 with it off.
  const engine::Vector3 e = UseEndStartDeltaAsOffset ? s + (EndPosition - StartPosition) : EndPosition;
  const engine::Vector3 delta = e - s;
  // A duration of 0 or less skips the loop, so the division never sees it.
  for (float t = 0.0f; t < Duration;) {
    WritePosition(s + delta * TimedTweenSampling::Evaluate(Curve, t / Duration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The curve decides the resting place: one that ends at 0 puts the transform back at the start.
  WritePosition(s + delta * TimedTweenSampling::Evaluate(Curve, 1.0f));
}

ENGINE_REGISTER_TYPE(CustomPositionTween) {
  using C = CustomPositionTween;
  type.Base<engine::Behaviour>();
  type.Field("TransformToTween", &C::TransformToTween);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseLocalPosition", &C::UseLocalPosition);
  type.Field("UseTransformPositionAsStartPosition", &C::UseTransformPositionAsStartPosition);
  type.Field("UseEndStartDeltaAsOffset", &C::UseEndStartDeltaAsOffset);
  type.Field("StartPosition", &C::StartPosition);
  type.Field("EndPosition", &C::EndPosition);
  type.Method("Tween", &C::Tween);
  type.Method("StopTween", &C::StopTween);
  type.Reset(&C::Reset);
}
