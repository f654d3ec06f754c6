// The delayed axis swing.
#include "components/tweens/TweenAxisPositionDelayed.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Swings a transform between a home position and a far point, with a pause at each end, for as
// long as the component is enabled. Enabling captures home and direction and then starts the
// routine, which computes each position from those two values and not from the current position,
// so errors do not build up. Disabling stops the routine before any return home.
void TweenAxisPositionDelayed::Reset() { TargetTransform = transform(); }

void TweenAxisPositionDelayed::OnEnable() {
  if (!TargetTransform) {
    engine::Log::Error("TweenAxisPositionDelayed - TargetTransform is not set; nothing swings", this);
    return;
  }
  // Home is whatever position the transform has now. After a disable in mid-swing without
  // ResetOnDisable, the next swing is therefore centred on the place where the last one stopped.
  InitialPosition = ReadPosition();
  CurrentAxis = Axis;
  if (UseLocalDirection) {
    // Each own direction is weighted by one component of Axis. The sum is taken once, so turning
    // the transform during the swing does not bend its path.
    CurrentAxis = TargetTransform->right() * Axis.x + TargetTransform->up() * Axis.y +
                  TargetTransform->forward() * Axis.z;
  }
  StartRoutine("CRT", SwingCRT());
}

void TweenAxisPositionDelayed::OnDisable() {
  StopRoutine("CRT");
  // Must follow the stop, or the swing could move the transform away again.
  if (ResetOnDisable) SetPosition(InitialPosition);
}

void TweenAxisPositionDelayed::SetPosition(engine::Vector3 p) {
  if (!TargetTransform) return;
  if (UseLocalPosition)
    TargetTransform->set_localPosition(p);
  else
    TargetTransform->set_position(p);
}

engine::Vector3 TweenAxisPositionDelayed::ReadPosition() const {
  return UseLocalPosition ? TargetTransform->localPosition() : TargetTransform->position();
}

engine::Routine TweenAxisPositionDelayed::SwingCRT() {
  // The far offset and both waits are fixed for the whole run, so edits to them wait for the next
  // enable, while the move durations and the curve are read live.
  const engine::Vector3 o = CurrentAxis * Offset;
  const float forwardWait = DurationForwardWait;
  const float backwardWait = DurationBackwardWait;
  // A loop runs only while t < its duration, so the fractions never divide by zero; each pause lasts at
  // least one frame, so zero durations cannot spin within a frame.
  while (TargetTransform) {
    for (float t = 0.0f; t < DurationForward && TargetTransform;) {
      // With Axis (1, 0, 0), Offset 5 and a curve value of 0.5, the transform stands 2.5 units
      // along x from home.
      SetPosition(InitialPosition + o * TimedTweenSampling::Evaluate(Curve, t / DurationForward));
      t += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    // Places the far end exactly, whatever the curve gives at 1 and however far the last frame
    // overshot.
    SetPosition(InitialPosition + o);
    co_await engine::WaitForSeconds(forwardWait);
    for (float t = 0.0f; t < DurationBackward && TargetTransform;) {
      // The curve is read from 1 down to 0, so the return retraces the outward shape: a quarter of
      // the way through DurationBackward it is sampled at 0.75.
      SetPosition(InitialPosition + o * TimedTweenSampling::Evaluate(Curve, 1.0f - t / DurationBackward));
      t += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    SetPosition(InitialPosition);
    co_await engine::WaitForSeconds(backwardWait);
  }
}

ENGINE_REGISTER_TYPE(TweenAxisPositionDelayed) {
  using C = TweenAxisPositionDelayed;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Field("Axis", &C::Axis);
  type.Field("Offset", &C::Offset);
  type.Field("Curve", &C::Curve);
  type.Field("DurationForward", &C::DurationForward);
  type.Field("DurationForwardWait", &C::DurationForwardWait);
  type.Field("DurationBackward", &C::DurationBackward);
  type.Field("DurationBackwardWait", &C::DurationBackwardWait);
  type.Field("UseLocalPosition", &C::UseLocalPosition);
  type.Field("UseLocalDirection", &C::UseLocalDirection);
  type.Field("ResetOnDisable", &C::ResetOnDisable);
  type.Field("CurrentAxis", &C::CurrentAxis);
  type.Method("SetPosition", &C::SetPosition);
  type.Reset(&C::Reset);
}
