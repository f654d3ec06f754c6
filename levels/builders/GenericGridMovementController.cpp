// One slide of a grid player: the eased move, the stop, the delay and the finish.
#include "levels/builders/GenericGridMovementController.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/tween/PhysicsTweens.h"
#include "engine/tween/Tweens.h"

// Slides a body or a bare transform to a target over a time derived from cell count and speed.
// MoveTo announces the start and launches MoveCRT, which hands the motion to a tween and
// separately waits out the same duration before raising the stop events, then the finish after a
// delay. The events follow this timing, not a callback from the tween.
void GenericGridMovementController::Reset() { _myRigidbody = GetComponent<engine::Rigidbody>(); }

void GenericGridMovementController::MoveTo(engine::Vector3 endPos, SwipeDirection dir, int distance) {
  float duration = 0.0f;
  if (_playerMoveSpeed > 0.0f) {
    // Three cells at speed 5 take 0.6 s; a negative distance counts as 0.
    duration = static_cast<float>(distance > 0 ? distance : 0) / _playerMoveSpeed;
  } else if (!_warnedSpeed) {
    engine::Log::Warning(
        "GenericGridMovementController - _playerMoveSpeed must be above 0; slides are instant", this);
    _warnedSpeed = true;
  }
  // Raised before the active check, so a listener that deactivates the object is caught by it.
  OnMovementStart.Invoke();
  if (!gameObject()->activeInHierarchy()) {
    // An inactive object runs no routine: the slide would never finish.
    engine::Log::Warning("GenericGridMovementController - the object is inactive; the slide does not run",
                         this);
    return;
  }
  // Started by name because Unsetup stops it by that name.
  _moveCRT = StartRoutine("MoveCRT", MoveCRT(endPos, dir, duration));
}

engine::Routine GenericGridMovementController::MoveCRT(engine::Vector3 endPos, SwipeDirection dir,
                                                       float duration) {
  engine::Tween move = _myRigidbody ? engine::Tweens::Move(_myRigidbody.get(), endPos, duration)
                                    : engine::Tweens::Move(transform(), endPos, duration);
  move.SetEase(MoveCurve);
  // With duration 0.6 and delay 0.15, a stop that comes at 0.62 leaves a wait of 0.13, so the
  // finish is still due at 0.75.
  const float start = engine::Time::time();
  co_await engine::WaitForSeconds(duration);
  OnMovementStop.Invoke();
  OnMovementStopDirection.Invoke(dir);
  // Counted from the slide's start, so that the stop's frame overshoot does not delay the finish too.
  co_await engine::WaitForSeconds(start + duration + _delayBeforeNextMove - engine::Time::time());
  OnMovementFinish.Invoke();
}

void GenericGridMovementController::Unsetup() { StopRoutine("MoveCRT"); }

// MoveTo, OnMovementFinish and OnMovementStopDirection are not registered, so they are used from
// code.
ENGINE_REGISTER_TYPE(GenericGridMovementController) {
  using C = GenericGridMovementController;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &C::_myRigidbody);
  type.Field("MoveCurve", &C::MoveCurve);
  type.Field("_playerMoveSpeed", &C::_playerMoveSpeed);
  type.Field("_delayBeforeNextMove", &C::_delayBeforeNextMove);
  type.Field("OnMovementStart", &C::OnMovementStart);
  type.Field("OnMovementStop", &C::OnMovementStop);
  type.Method("Unsetup", &C::Unsetup);
  type.Reset(&C::Reset);
}
