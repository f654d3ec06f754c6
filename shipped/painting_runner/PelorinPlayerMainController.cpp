// The painting runner's player: run states, tilt, shooting and the end zoom-out.
#include "shipped/painting_runner/PelorinPlayerMainController.h"

#include "core/singletons/CameraManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"
#include "shipped/painting_runner/PelorinGenericStraightRunnerMovementController.h"
#include "shipped/painting_runner/PelorinLogicController.h"
#include "shipped/painting_runner/PelorinMPAreaController.h"
#include "shipped/painting_runner/PelorinPlayerPickupController.h"

using State = PelorinPlayerMainController::GameStateType;

// Order matters here: the final z is cleared first, so a level without a builder or finish line
// leaves it at 0 and Running does not test for the track's end. The pickup controller creates the
// starting brushes from _startingSegmentNumber during its own Setup call. The run state is not
// touched.
void PelorinPlayerMainController::Setup() {
  if (_useBrushAsPlayerSegment && _rollerRoot) _rollerRoot->gameObject()->SetActive(false);
  _wasTapCalled = false;
  _finalPositionZ = 0;
  if (auto* builder = engine::FindObjectOfType<GenericStraightRunnerLevelController>())
    if (engine::Transform* finish = builder->FinishLineTransform.get())
      _finalPositionZ = finish->position().z;
  _MPAreaController =
      engine::Ref<PelorinMPAreaController>(engine::FindObjectOfType<PelorinMPAreaController>());
  if (_movementController) _movementController->Setup();
  if (_pickupController) _pickupController->Setup(_startingSegmentNumber, _useBrushAsPlayerSegment);
  _xMoveDelta = 0;
  _rotYValue = 0;
  auto logic = PelorinLogicController::Instance();
  // Replaces whatever value the field held before Setup. With a throwing end, steering stops at
  // the finish line; without one, or without a logic controller, it goes on past it.
  _canSwerveAfterFinish = !(logic && logic->UseThrowingEnd);
}

// When the flag is set the run state plays no part in the answer; otherwise steering is accepted
// in Running alone.
bool PelorinPlayerMainController::CanSwerve() const {
  return _currentGameState == State::Running || _canSwerveAfterFinish;
}

// The same x goes two ways: straight to the movement controller, and into _xMoveDelta, which Tilt
// reads on the next Update. A refused call leaves the previous delta as it was.
void PelorinPlayerMainController::Move(float x) {
  if (!CanSwerve()) return;
  if (_movementController) _movementController->Move(x);
  _xMoveDelta = x;
}

void PelorinPlayerMainController::ResetMoveDelta() {
  if (CanSwerve()) _xMoveDelta = 0;
}

void PelorinPlayerMainController::SetMovementRange(int segAmount) {
  if (!_movementController) return;
  // More brushes make a wider stack, so the range narrows. With the default ranges, 5 brushes give
  // w = 0.5 and a range of -3.6 to 3.8; from 10 brushes on, w stays at 1 and the range at -3.0 to
  // 3.4.
  const float w = engine::Mathf::Clamp01(static_cast<float>(segAmount) / 10.0f);
  _movementController->set_XRange(engine::Vector2(engine::Mathf::Lerp(_maxMoveRange.x, _minMoveRange.x, w),
                                                  engine::Mathf::Lerp(_maxMoveRange.y, _minMoveRange.y, w)));
}

// The position is in screen coordinates, since ShootBrushes feeds it to ScreenPointToRay. Only the
// point and a flag are stored; Update acts on the flag, and only in ThrowEnd.
void PelorinPlayerMainController::EndAreaDragStarted(engine::Vector3 position) {
  _endAreaShootPosition = position;
  _endAreaIsDragging = true;
}

// ShootBrushes reads the point again for each shot, so moving the finger redirects the shots still
// to come.
void PelorinPlayerMainController::EndAreaDragPositionChange(engine::Vector3 position) {
  _endAreaShootPosition = position;
}

void PelorinPlayerMainController::EndAreaDragStopped() { _endAreaIsDragging = false; }

// The state is stored before the event goes out, so a listener that reads CurrentGameState sees
// the new value. Setting the same state again raises the event again.
void PelorinPlayerMainController::SetState(State state) {
  _currentGameState = state;
  OnCurrentGameStateChanged.Invoke(state);
}

// Movement stops first, then the state event fires, then OnWin, so OnWin listeners find the state
// already at Win.
void PelorinPlayerMainController::Win() {
  if (_movementController) _movementController->Stop();
  SetState(State::Win);
  OnWin.Invoke();
}

void PelorinPlayerMainController::Die() {
  if (_movementController) _movementController->Stop();
  SetState(State::Lose);
  OnDie.Invoke();
}

void PelorinPlayerMainController::Stop() {
  if (_movementController) _movementController->Stop();
}

void PelorinPlayerMainController::Tilt(float dt) {
  if (!_useRotation) return;
  const float x = _xMoveDelta;
  const float d = _deltaMinValueToMove;
  // Instant mode turns the steering into three targets. With the defaults, x = 0.01 lies above the
  // 0.007 threshold and gives 60 degrees, x = -0.01 gives -60, and anything between the thresholds
  // eases back to 0.
  if (_rotatesInstantly) {
    if (x >= -d && x <= d)
      _rotYValue = engine::Mathf::Lerp(_rotYValue, 0.0f, dt * _rotationToZeroSpeed);
    else if (x > d)
      _rotYValue = _rotationYMaxClampValues.y;
    else
      _rotYValue = _rotationYMaxClampValues.x;
  } else {
    // Additive mode sums the steering into the angle: x = 0.01 with a multiplier of 250 adds 2.5
    // degrees per call, with no frame time in the product. Here a delta exactly at the threshold
    // counts as movement.
    if (x > -d && x < d)
      _rotYValue = engine::Mathf::Lerp(_rotYValue, 0.0f, dt * _rotationToZeroSpeed);
    else
      _rotYValue += x * _rotationAddMultiplier;
    // Limiting the stored sum, not just the shown angle, lets a change of direction take effect at
    // once instead of first unwinding an excess.
    _rotYValue = engine::Mathf::Clamp(_rotYValue, _rotationYMaxClampValues.x, _rotationYMaxClampValues.y);
  }
  // The goal is a world rotation about y alone, so an x or z turn on this transform is blended out
  // too.
  if (engine::Transform* t = _rotYTransform.get())
    t->set_rotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::Euler(0, _rotYValue, 0),
                                              dt * _rotationSpeed));
}

void PelorinPlayerMainController::Update() {
  if (!_movementController) return;
  const float dt = engine::Time::deltaTime();
  const float z = _movementController->PositionZ();
  auto logic = PelorinLogicController::Instance();
  switch (_currentGameState) {
    case State::Running:
      Tilt(dt);
      // A final z of 0 stands for no finish line, hence the test for a positive value before the
      // comparison.
      if (_finalPositionZ > 0 && z >= _finalPositionZ) {
        SetState(State::MovingToEndMP);
        // Remembers where the body crossed the line; the approach to the throwing point blends
        // from this x to the middle of the lane.
        _startX = _rigidbody ? _rigidbody->position().x : 0.0f;
        OnReachTrackEnd.Invoke();
      }
      break;
    case State::MovingToEndMP: {
      PelorinMPAreaController* area = _MPAreaController.get();
      if (logic && logic->UseThrowingEnd) {
        // Without a throw marker the finish line itself serves as the throwing point. The player
        // is already there on entering this state, so throwing starts on the next Update.
        const float throwZ =
            area && area->EndPositionThrow ? area->EndPositionThrow->position().z : _finalPositionZ;
        engine::Rigidbody* rb = _rigidbody.get();
        if (z < throwZ) {
          if (rb) {
            // With the finish at z 100 and the throwing point at 110, z = 105 gives w = 0.5, so a
            // body that crossed at x = 2 is moved to x = 1. Its own y and z are passed back
            // unchanged, leaving forward motion to the movement controller.
            const float w = engine::Mathf::Clamp01((z - _finalPositionZ) / (throwZ - _finalPositionZ));
            engine::Vector3 p = rb->position();
            rb->MovePosition(engine::Vector3(engine::Mathf::Lerp(_startX, 0.0f, w), p.y, p.z));
          }
        } else {
          if (rb) {
            engine::Vector3 p = rb->position();
            // The last blended step can fall short of the throwing point with w below 1, so x is
            // set to exactly 0 on arrival.
            rb->MovePosition(engine::Vector3(0, p.y, p.z));
          }
          _movementController->Stop();
          SetState(State::ThrowEnd);
          logic->ShowTapGesture();
          StartRoutine(ZoomCameraOut());
          OnReachMultiplerEnd.Invoke();
        }
      } else {
        if (_useRotation && _canSwerveAfterFinish) Tilt(dt);
        // A missing end marker gives 0, which the check below treats as no marker; the level then
        // ends only when the brushes run out.
        const float endZ = area && area->EndPosition ? area->EndPosition->position().z : 0.0f;
        const int count = _pickupController ? _pickupController->GetSegmentAmount() : 0;
        // Either running out of brushes or reaching the marker wins the level. Moving on to EndMP
        // keeps GameWon from being called again on the next frame.
        if (count < 1 || (endZ > 0 && z >= endZ)) {
          if (logic) logic->GameWon();
          SetState(State::EndMP);
        }
      }
      break;
    }
    case State::ThrowEnd:
      if (_endAreaIsDragging) {
        // The flag is cleared in Setup, so lifting the finger and pressing again does not repeat
        // the first-tap event.
        if (!_wasTapCalled) {
          _wasTapCalled = true;
          OnEndFirstTapExecuted.Invoke();
        }
        // _shootHeld stays true after the routine has run out, so one hold starts one routine. The
        // finger must be lifted before another can start.
        if (!_shootHeld) {
          _shootHeld = true;
          _shootBrushesCRT = StartRoutine(ShootBrushes());
        }
      } else if (_shootHeld) {
        // Lifting the finger cancels the shots still waiting; the next hold starts a new routine
        // from whatever is then the last brush.
        StopRoutine(_shootBrushesCRT);
        _shootBrushesCRT = {};
        _shootHeld = false;
      }
      // ShootBrush takes brushes off without an event, so the empty stack is found by polling
      // here. A missing pickup controller counts as empty, which keeps the state from waiting
      // forever.
      if (!_pickupController || _pickupController->GetSegmentAmount() == 0) {
        if (logic) logic->GameWon();
        SetState(State::EndMP);
      }
      break;
    case State::Lose:
    case State::EndMP:
    case State::Win:
      break;
  }
}

engine::Routine PelorinPlayerMainController::ShootBrushes() {
  // Shoots from the back of the stack, so each removal leaves the lower indexes valid. Three
  // brushes go as 2, 1, 0, a quarter of a second apart.
  int i = _pickupController ? _pickupController->GetSegmentAmount() - 1 : -1;
  while (i >= 0) {
    auto cm = CameraManager::Instance();
    engine::Camera* cam = cm ? cm->Camera.get() : nullptr;
    if (cam && _pickupController) {
      engine::RaycastHit hit;
      // Only a hit on the panel layers within 100 units spends a brush. On a miss the brush stays
      // in the stack, the index still moves down, and that brush waits for a later hold.
      if (engine::Physics::Raycast(cam->ScreenPointToRay(_endAreaShootPosition), hit, 100.0f,
                                   picturePanelMask.value))
        _pickupController->ShootBrush(i, hit.point());
    }
    co_await engine::WaitForSeconds(0.25f);
    --i;
  }
}

engine::Routine PelorinPlayerMainController::ZoomCameraOut() {
  auto cm = CameraManager::Instance();
  engine::Ref<engine::Transform> camRef = cm ? cm->CameraTransform : engine::Ref<engine::Transform>();
  if (!camRef) co_return;
  const engine::Vector3 startPos = camRef->localPosition();
  float startAngle = camRef->localEulerAngles().x;
  // Brings the angle into the range -180 to 180 so the blend takes the short way: 350 becomes -10
  // and rises by 20 degrees to 10, instead of falling through 340.
  if (startAngle > 180.0f) startAngle -= 360.0f;
  const engine::Vector3 endPos(0, 5, -8.5f);
  float t = 0;
  while (t < 1) {
    // The camera may be destroyed while the routine waits for the next frame, so the reference is
    // checked again on every pass.
    if (!camRef) co_return;
    const float w = MoveCameraCurve ? MoveCameraCurve->Evaluate(t) : t;
    camRef->set_localPosition(engine::Vector3::Lerp(startPos, endPos, w));
    camRef->set_localRotation(engine::Quaternion::Euler(engine::Mathf::Lerp(startAngle, 10.0f, w), 0, 0));
    // t grows by the frame time with no divisor, so the move lasts about one second.
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!camRef) co_return;
  // The loop ends once t reaches 1, after a last step drawn with a smaller t, so the exact end
  // pose is written here.
  camRef->set_localPosition(endPos);
  camRef->set_localRotation(engine::Quaternion::Euler(10, 0, 0));
}

ENGINE_ENUM_VALUES(PelorinPlayerMainController::GameStateType, Running, Lose, MovingToEndMP, EndMP, ThrowEnd,
                   Win)

ENGINE_REGISTER_TYPE(PelorinPlayerMainController) {
  using C = PelorinPlayerMainController;
  // Running values such as _currentGameState, _xMoveDelta and _shootHeld are not registered; the
  // fields below are references, tuning values and wired events.
  type.Base<engine::Behaviour>();
  type.Field("_targetFollowTransform", &C::_targetFollowTransform);
  type.Field("_rotYTransform", &C::_rotYTransform);
  type.Field("_rollerRoot", &C::_rollerRoot);
  type.Field("_rigidbody", &C::_rigidbody);
  type.Field("_movementController", &C::_movementController);
  type.Field("_pickupController", &C::_pickupController);
  type.Field("_startingSegmentNumber", &C::_startingSegmentNumber);
  type.Field("_useRotation", &C::_useRotation);
  type.Field("_rotatesInstantly", &C::_rotatesInstantly);
  type.Field("_useBrushAsPlayerSegment", &C::_useBrushAsPlayerSegment);
  type.Field("_canSwerveAfterFinish", &C::_canSwerveAfterFinish);
  type.Field("_maxMoveRange", &C::_maxMoveRange);
  type.Field("_minMoveRange", &C::_minMoveRange);
  type.Field("picturePanelMask", &C::picturePanelMask);
  type.Field("MoveCameraCurve", &C::MoveCameraCurve);
  type.Field("_rotationSpeed", &C::_rotationSpeed);
  type.Field("_rotationAddMultiplier", &C::_rotationAddMultiplier);
  type.Field("_rotationToZeroSpeed", &C::_rotationToZeroSpeed);
  type.Field("_deltaMinValueToMove", &C::_deltaMinValueToMove);
  type.Field("_rotationYMaxClampValues", &C::_rotationYMaxClampValues);
  type.Field("OnReachTrackEnd", &C::OnReachTrackEnd);
  type.Field("OnWin", &C::OnWin);
  type.Field("OnDie", &C::OnDie);
  type.Field("OnReachMultiplerEnd", &C::OnReachMultiplerEnd);
  type.Method("Win", &C::Win);
  type.Method("Die", &C::Die);
  type.Method("Stop", &C::Stop);
}
