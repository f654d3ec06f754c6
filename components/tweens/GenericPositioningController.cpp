// The positioning flight: timing, events and the start/end point rules.
#include "components/tweens/GenericPositioningController.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Moves an object by blending between a start and an end point that are worked out anew on each
// step. OnEnable resets the run-time state, raises the start events and launches MoveCRT, which
// steps until the elapsed time reaches Duration and then lands through Finish; Complete goes to
// the same Finish without waiting. OnEnable and Finish both raise the shared counter _flight, and
// OnEnable and MoveCRT compare their own number with it after calling listeners, to learn whether
// they are still current. The start point must be computed before the end point, because the end
// can be relative to it.
float GenericPositioningController::CurrentNormalizedDurationFactor() const {
  return Duration > 0.0f ? _currentDuration / Duration : 1.0f;
}

void GenericPositioningController::Reset() {
  MyTransform = transform();
  MyRectTransform = GetComponentInChildren<engine::RectTransform>(true);
}

void GenericPositioningController::OnEnable() {
  // Taken before any listener runs. If this flight is number 5 and a start listener calls
  // Complete(), the counter becomes 6, so the check after the events fails and no routine starts
  // for a flight that has already landed.
  const std::uint64_t flight = ++_flight;
  _hasStartReference = false;
  _hasEndReference = false;
  _warnedThisFlight = false;
  // Disabling does not stop a routine, so one from the previous enable may still be waiting. Left
  // alone, it would wake and place the object once more before noticing the new number.
  StopRoutine(_moveRoutine);
  _currentDuration = 0.0f;
  // Written as a negation so that a Duration that is not a number is caught too; a plain "<= 0"
  // test would miss it.
  if (!(Duration > 0.0f))
    engine::Log::Warning("GenericPositioningController - Duration must be positive; the move lands at once",
                         this);
  OnCurrentNormalizedDurationFactorChanged.Invoke(0.0f);
  OnStarted.Invoke();
  OnStartedWithSelfReference.Invoke(engine::Ref<GenericPositioningController>(this));
  // A start listener may have completed, restarted or deactivated this flight already.
  if (flight != _flight || !gameObject()->activeInHierarchy()) return;
  _moveRoutine = StartRoutine("CRT", MoveCRT(flight));
}

void GenericPositioningController::Complete() {
  // A listener may call this from inside MoveCRT, while that routine is in the middle of a step.
  // The counter raised in Finish then makes the routine leave at its next check.
  StopRoutine(_moveRoutine);
  Finish();
}

void GenericPositioningController::Finish() {
  ++_flight;
  // The summed frame times can pass Duration, for example 1.2 with frames of 0.3 and a Duration of
  // 1. Setting the value here makes the progress read exactly 1.
  _currentDuration = Duration;
  // The landing still goes through the curve: one that ends at 0.5 leaves the object halfway
  // between start and end.
  UpdatePosition(1.0f);
  OnCurrentNormalizedDurationFactorChanged.Invoke(1.0f);
  OnCompleted.Invoke();
  OnCompletedWithSelfReference.Invoke(engine::Ref<GenericPositioningController>(this));
}

// With a Duration of 1 and frames of 0.25, positions are placed for 0, 0.25, 0.5 and 0.75 while
// the event reports 0.25, 0.5, 0.75 and 1; on the next frame Finish places 1 and reports 1 again.
// Duration is read on each pass, so changing it in flight takes effect.
engine::Routine GenericPositioningController::MoveCRT(std::uint64_t flight) {
  while (_currentDuration < Duration) {
    UpdatePosition(_currentDuration / Duration);
    // A listener of the position may have ended this flight or started a new one.
    if (flight != _flight) co_return;
    _currentDuration += TimedTweenSampling::FrameTime(UseScaledTime);
    OnCurrentNormalizedDurationFactorChanged.Invoke(_currentDuration / Duration);
    // If the listener completed the flight, going on could reach Finish a second time and repeat
    // the completion events.
    if (flight != _flight) co_return;
    co_await engine::NextFrame();
  }
  Finish();
}

engine::Vector3 GenericPositioningController::StartPoint() {
  // StartPositionOffset is left out here: it applies only when a start reference is in use.
  if (!UseStartTransform) return StartPosition;
  engine::Transform* reference =
      IsScreenSpace ? static_cast<engine::Transform*>(StartRectTransform.get()) : StartTransform.get();
  if (reference) {
    _lastStartReference = reference->position();
    _hasStartReference = true;
  } else if (!_warnedThisFlight) {
    // The flag is shared with the end point and the moved object, so a flight logs at most one
    // missing-object warning, whichever comes first.
    _warnedThisFlight = true;
    engine::Log::Warning(std::string("GenericPositioningController - ") +
                             (IsScreenSpace ? "StartRectTransform" : "StartTransform") +
                             " is missing; the start stays at its last known point",
                         this);
  }
  // Before a reference has been read in this flight, StartPosition stands in for it, and the
  // offset is still added.
  return (_hasStartReference ? _lastStartReference : StartPosition) + StartPositionOffset;
}

engine::Vector3 GenericPositioningController::EndPoint(engine::Vector3 start) {
  // An end reference takes precedence over UseOffsetFromStart. With a start of (2, 0, 0) and a
  // delta of (0, 3, 0) the end is (2, 3, 0); since the start is the one from this step, the end
  // travels along with a moving start.
  if (!UseEndTransform) return UseOffsetFromStart ? start + DeltaPositionOffset : EndPosition;
  engine::Transform* reference =
      IsScreenSpace ? static_cast<engine::Transform*>(EndRectTransform.get()) : EndTransform.get();
  if (reference) {
    _lastEndReference = reference->position();
    _hasEndReference = true;
  } else if (!_warnedThisFlight) {
    _warnedThisFlight = true;
    engine::Log::Warning(std::string("GenericPositioningController - ") +
                             (IsScreenSpace ? "EndRectTransform" : "EndTransform") +
                             " is missing; the end stays at its last known point",
                         this);
  }
  return (_hasEndReference ? _lastEndReference : EndPosition) + EndPositionOffset;
}

void GenericPositioningController::UpdatePosition(float t) {
  const engine::Vector3 start = StartPoint();
  const engine::Vector3 end = EndPoint(start);
  const engine::Vector3 p =
      engine::Vector3::Lerp(start, end, TimedTweenSampling::Evaluate(PositionLerpCurve, t));
  engine::Transform* moved =
      IsScreenSpace ? static_cast<engine::Transform*>(MyRectTransform.get()) : MyTransform.get();
  if (moved) {
    moved->set_position(p);
  } else if (!_warnedThisFlight) {
    _warnedThisFlight = true;
    engine::Log::Warning(std::string("GenericPositioningController - ") +
                             (IsScreenSpace ? "MyRectTransform" : "MyTransform") +
                             " is missing; nothing moves",
                         this);
  }
}

ENGINE_REGISTER_TYPE(GenericPositioningController) {
  using C = GenericPositioningController;
  type.Base<engine::Behaviour>();
  type.Field("IsScreenSpace", &C::IsScreenSpace);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("Duration", &C::Duration);
  type.Field("PositionLerpCurve", &C::PositionLerpCurve);
  type.Field("_currentDuration", &C::_currentDuration);
  type.Field("OnCurrentNormalizedDurationFactorChanged", &C::OnCurrentNormalizedDurationFactorChanged);
  type.Field("OnStarted", &C::OnStarted);
  type.Field("OnCompleted", &C::OnCompleted);
  type.Field("MyTransform", &C::MyTransform);
  type.Field("MyRectTransform", &C::MyRectTransform);
  type.Field("UseStartTransform", &C::UseStartTransform);
  type.Field("StartRectTransform", &C::StartRectTransform);
  type.Field("StartTransform", &C::StartTransform);
  type.Field("StartPosition", &C::StartPosition);
  type.Field("StartPositionOffset", &C::StartPositionOffset);
  type.Field("UseEndTransform", &C::UseEndTransform);
  type.Field("EndRectTransform", &C::EndRectTransform);
  type.Field("EndTransform", &C::EndTransform);
  type.Field("EndPosition", &C::EndPosition);
  type.Field("EndPositionOffset", &C::EndPositionOffset);
  type.Field("UseOffsetFromStart", &C::UseOffsetFromStart);
  type.Field("DeltaPositionOffset", &C::DeltaPositionOffset);
  type.Property("CurrentNormalizedDurationFactor", &C::CurrentNormalizedDurationFactor);
  type.Method("Complete", &C::Complete);
  // UpdatePosition is virtual, so a call through this member pointer reaches a subclass's
  // override.
  type.Method("UpdatePosition", &C::UpdatePosition);
  type.Reset(&C::Reset);
}
