// The one-shot rotation turn.
#include "components/tweens/CustomRotationTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a transform over time in a routine that Tween starts and StopTween stops by the same name.
// The routine fixes both end rotations once, then each frame blends either quaternions or Euler
// angles by the curve. Its last write ignores the curve.
void CustomRotationTween::Reset() { TransformToTween = transform(); }

void CustomRotationTween::Tween() {
  if (!TransformToTween) {
    engine::Log::Error("CustomRotationTween - TransformToTween is not set; nothing turns", this);
    return;
  }
  StartRoutine("CRT", TweenCRT());
}

void CustomRotationTween::StopTween() { StopRoutine("CRT"); }

void CustomRotationTween::WriteRotation(engine::Quaternion q) const {
  // The target can vanish during the turn; the routine then runs out without writing.
  if (!TransformToTween) return;
  if (UseLocalRotation)
    TransformToTween->set_localRotation(q);
  else
    TransformToTween->set_rotation(q);
}

engine::Routine CustomRotationTween::TweenCRT() {
  const engine::Quaternion q0 =
      UseTransformRotationAsStartRotation
          ? (UseLocalRotation ? TransformToTween->localRotation() : TransformToTween->rotation())
          : engine::Quaternion::Euler(StartRotationEuler);
  const engine::Quaternion q1 = engine::Quaternion::Euler(EndRotationEuler);
  for (float t = 0.0f; t < Duration;) {
    const float f = TimedTweenSampling::Evaluate(Curve, t / Duration);
    // From 0 to 270 degrees, the halfway point is 135 when blending angles but -45 on the shortest
    // arc. The angle blend starts from StartRotationEuler and does not use q0, even when the
    // transform's own rotation is chosen as the start.
    WriteRotation(UseRotationEuler ? engine::Quaternion::Euler(
                                         engine::Vector3::Lerp(StartRotationEuler, EndRotationEuler, f))
                                   : engine::Quaternion::Slerp(q0, q1, f));
    t += TimedTweenSampling::FrameTime(UseScaledTime);
    co_await engine::NextFrame();
  }
  // Lands on the end rotation even if the curve does not finish at 1.
  WriteRotation(q1);
}

ENGINE_REGISTER_TYPE(CustomRotationTween) {
  using C = CustomRotationTween;
  type.Base<engine::Behaviour>();
  type.Field("TransformToTween", &C::TransformToTween);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("UseRotationEuler", &C::UseRotationEuler);
  type.Field("UseLocalRotation", &C::UseLocalRotation);
  type.Field("UseTransformRotationAsStartRotation", &C::UseTransformRotationAsStartRotation);
  type.Field("StartRotationEuler", &C::StartRotationEuler);
  type.Field("EndRotationEuler", &C::EndRotationEuler);
  type.Method("Tween", &C::Tween);
  type.Method("StopTween", &C::StopTween);
  type.Reset(&C::Reset);
}
