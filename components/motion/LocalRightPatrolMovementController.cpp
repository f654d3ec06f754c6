// The patrol routine, its stop on a lost level and its position writes.
#include "components/motion/LocalRightPatrolMovementController.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Walks an object to and fro with one endless routine. OnEnable fixes the axis and starts CRT,
// which chains Leg calls; Leg turns the object, then interpolates from the current position
// through SetPosition. StepWait decides whether each step resumes per frame or per physics step.
// Stop, called directly or through the game-over listener, ends the routine by its name "CRT", so
// the names used to start and stop it must agree.
void LocalRightPatrolMovementController::Reset() {
  _myRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  _transform = engine::Ref<engine::Transform>(transform());
}

void LocalRightPatrolMovementController::OnEnable() {
  engine::Transform* own = _transform ? _transform.get() : transform();
  // After a patrol the object faces along (or against) the old axis, so its right is no longer it.
  if (!_hasFaced || !(own->rotation() == _lastFacing)) _right = own->right();
  // With no manager available yet nothing is stored, so a later enable tries again. The stored
  // manager also prevents a second subscription.
  if (_stopOnWin && !_subscribedManager) {
    if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
      manager->OnGameOver.AddListener(this, &LocalRightPatrolMovementController::OnGameOverListener);
      _subscribedManager = manager;
    }
  }
  // World x is taken whatever way _right points, so on an axis other than x this only sets the
  // length of the first leg.
  if (_cacheInitialX) _initialX = own->position().x;
  // A plain disable leaves the routine running; a second one beside it would fight over the body.
  StopRoutine("CRT");
  StartRoutine("CRT", CRT());
}

void LocalRightPatrolMovementController::OnDisable() {
  // During a quit the manager is left alone and the subscription is not undone.
  if (_isQuitting) return;
  if (_subscribedManager)
    _subscribedManager->OnGameOver.RemoveListener(this,
                                                  &LocalRightPatrolMovementController::OnGameOverListener);
  // Clearing the reference lets the next OnEnable subscribe again. The routine is not stopped
  // here.
  _subscribedManager = nullptr;
}

void LocalRightPatrolMovementController::OnGameOverListener(int) { Stop(); }

void LocalRightPatrolMovementController::Stop() { StopRoutine("CRT"); }

engine::Vector3 LocalRightPatrolMovementController::CurrentPosition() const {
  // Read from what is moved: a body that has not stepped since its transform moved still holds
  // the old pose.
  if (_useTransform && _transform) return _transform->position();
  if (_myRigidbody) return _myRigidbody->position();
  return (_transform ? _transform.get() : transform())->position();
}

// When the chosen mover is missing nothing moves, yet the routine goes on timing its legs.
void LocalRightPatrolMovementController::SetPosition(const engine::Vector3& position) {
  if (_useTransform) {
    if (_transform) _transform->set_position(position);
  } else if (_myRigidbody) {
    _myRigidbody->MovePosition(position);
  }
}

void LocalRightPatrolMovementController::Face(const engine::Vector3& direction) {
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(direction);
  if (_myRigidbody) _myRigidbody->set_rotation(rotation);
  if (_transform) _transform->set_rotation(rotation);
  // Read back from the transform, not taken from the computed value, because OnEnable compares it
  // for equality with what the transform reports and the round trip may alter it slightly.
  _lastFacing = _transform ? _transform->rotation() : rotation;
  _hasFaced = true;
}

engine::RoutineWait LocalRightPatrolMovementController::StepWait() const {
  return _useFixedUpdateWait ? engine::WaitForFixedUpdate() : engine::NextFrame();
}

engine::Routine LocalRightPatrolMovementController::Leg(engine::Vector3 facing, float offset,
                                                        float duration) {
  Face(facing);
  // Each leg starts from where the object really is, so a push from outside shifts the rest of the
  // patrol instead of being corrected.
  const engine::Vector3 start = CurrentPosition();
  const engine::Vector3 end = start + _right * offset;
  bool waited = false;
  // The position comes from elapsed time, not from added steps, so rounding does not build up.
  // With an offset of 4 and a duration of 2, t = 0.5 gives a quarter of the way, 1 unit. A
  // duration of 0 skips the loop and so never divides by zero.
  for (float t = 0.0f; t < duration;) {
    SetPosition(start + (end - start) * (t / duration));
    t += engine::Time::deltaTime();
    co_await StepWait();
    waited = true;
  }
  // The last step usually carries t past the duration, so the exact end is written here rather
  // than an overshoot.
  SetPosition(end);
  if (_pauseDelay > 0.0f) {
    co_await engine::WaitForSeconds(_pauseDelay);
  } else if (!waited) {
    // A zero-length leg without a pause has not suspended yet; without this wait the endless loop
    // in CRT would never give control back.
    co_await StepWait();
  }
}

engine::Routine LocalRightPatrolMovementController::CRT() {
  // The speed divides every leg duration below. The negated test also refuses NaN, which a plain
  // "<= 0" would let through.
  if (!(_speed > 0.0f)) {
    engine::Log::Warning("LocalRightPatrolMovementController - speed " + engine::FormatNumber(_speed) +
                             " must be above 0; the patrol does not move",
                         this);
    co_return;
  }
  float a = _initialX;
  while (true) {
    // With _initialX 0, limits -2 and 2 and speed 2, this leg covers 2 units in 1 second; the next
    // covers -4 in 2 seconds.
    co_await Leg(_right, _maxX - a, (_maxX - a) / _speed);
    co_await Leg(-_right, _minX - _maxX, (_maxX - _minX) / _speed);
    Face(_right);
    // From the second round on, the right leg spans the full distance between the limits.
    a = _minX;
  }
}

ENGINE_REGISTER_TYPE(LocalRightPatrolMovementController) {
  using C = LocalRightPatrolMovementController;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &C::_myRigidbody);
  type.Field("_transform", &C::_transform);
  type.Field("_useTransform", &C::_useTransform);
  type.Field("_initialX", &C::_initialX);
  type.Field("_minX", &C::_minX);
  type.Field("_maxX", &C::_maxX);
  type.Field("_speed", &C::_speed);
  type.Field("_stopOnWin", &C::_stopOnWin);
  type.Field("_pauseDelay", &C::_pauseDelay);
  type.Field("_useFixedUpdateWait", &C::_useFixedUpdateWait);
  type.Field("_cacheInitialX", &C::_cacheInitialX);
  type.Field("_right", &C::_right);
  type.Method("Stop", &C::Stop);
  type.Reset(&C::Reset);
}
