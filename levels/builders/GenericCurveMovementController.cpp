// The rigid-body curve mover: placement on the track, the per-frame advance by arc length, the
// run-out past the end and the designer commands.
#include "levels/builders/GenericCurveMovementController.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Carries a body along a curved track by arc length rather than by raw curve parameter. Setup
// resets the run, places the body at the start and builds a table relating track fraction to
// length. Update then adds speed times frame time to the distance, looks the fraction up in that
// table and places the body through UpdateToCurve. Once the fraction reaches 1, Update hands each
// frame to UpdateRunOut, which extends the end's forward direction until its time is used up. Two
// flags gate this: _canUpdate for the whole update, _canMove for the on-track part only.
constexpr const char* kTag = "Curve Movement Controller - ";

}  // namespace

// Looked up afresh on each call instead of cached, so a track that has gone shows up as null at
// the next check.
BezierSegment3DMeshGenerator* GenericCurveMovementController::Track() const {
  return _levelController ? _levelController->MeshGenerator.get() : nullptr;
}

float GenericCurveMovementController::TrackLength() const {
  const BezierSegment3DMeshGenerator* track = Track();
  return track ? track->TotalLength : 0.0f;
}

void GenericCurveMovementController::Setup(engine::Ref<GenericCurveLevelController> levelController) {
  _levelController = levelController;
  // The reference is stored before this test because Track() reads _levelController. On this path
  // no event is raised and the old length table stays.
  if (!Track()) {
    engine::Log::Error(std::string(kTag) +
                           (levelController ? "the level controller has no track (MeshGenerator)"
                                            : "no level controller given") +
                           "; the mover stays stopped",
                       this);
    _canMove = false;
    _canUpdate = false;
    return;
  }
  // Both must be reset before UpdateToCurve below, which places the body from them.
  _xCurrent = 0.0f;
  _tCurrent = 0.0f;
  _unitSpeed = _initialUnitSpeed;
  OnProgressChanged.Invoke(0.0f);
  UpdateToCurve();
  _canUpdate = true;
  _distanceCurrent = 0.0f;
  if (_sampleCount < 2)
    engine::Log::Warning(std::string(kTag) + "_sampleCount is " + std::to_string(_sampleCount) +
                             "; the arc-length table needs at least 2 entries, 2 are used",
                         this);
  _tLengthList = GenericCurveLevelController::SampleTLengthTable(Track(), _sampleCount);
  // Update clamps the distance to TrackLength(), so the last table entry has to hold the same
  // value. If the sampled sum came out longer, a fully clamped distance would fall before the last
  // entry, and the fraction might not reach the 1 that starts the run-out.
  _tLengthList.back().y = TrackLength();
  _canMove = true;
  _isMovingForwardAfterFinishLine = false;
  // Every run-out starts at the track's end, not where the previous run's ended.
  _postFinishLineForward = 0.0f;
  _currentMovementTimeAfterFinishLine = 0.0f;
}

// With a body present the transform copies the position the body reports; without one it is set
// directly. The heading goes only to the two aligned transforms, so the body itself is not turned
// here.
void GenericCurveMovementController::PlaceBody(const engine::Vector3& position,
                                               const engine::Vector3& forward) {
  if (engine::Rigidbody* body = _myRigidbody.get()) {
    body->set_position(position);
    if (_myTransform) _myTransform->set_position(body->position());
  } else if (_myTransform) {
    _myTransform->set_position(position);
  }
  const engine::Quaternion heading = engine::Quaternion::LookRotation(forward, engine::Vector3::up());
  if (_curveAlignedTransformCenteredPosition) _curveAlignedTransformCenteredPosition->set_rotation(heading);
  if (_curveAlignedTransformRotation) _curveAlignedTransformRotation->set_rotation(heading);
}

// The side direction is the cross product of normal and forward: normal (0, 1, 0) and forward (0,
// 0, 1) give (1, 0, 0), so an _xCurrent of 2 shifts the body 2 units along +x. The centred
// transform gets the position without that shift.
void GenericCurveMovementController::UpdateToCurve() {
  engine::Vector3 normal, forward;
  const engine::Vector3 position = _levelController->GetPositionForwardNormalForT(_tCurrent, normal, forward);
  if (_curveAlignedTransformCenteredPosition) _curveAlignedTransformCenteredPosition->set_position(position);
  PlaceBody(position + engine::Vector3::Cross(normal, forward).normalized() * _xCurrent, forward);
}

void GenericCurveMovementController::Update() {
  // The track may go with its level (a template instance) while the mover still runs.
  if (!_canUpdate || !Track()) return;
  const float deltaTime = engine::Time::deltaTime();
  if (_isMovingForwardAfterFinishLine) {
    UpdateRunOut(deltaTime);
    return;
  }
  if (!_canMove) return;
  // A frame of 0.02 s at unit speed 10 and factor 1 adds 0.2 units. The clamp drops any overshoot
  // at the end, and holds a negative speed at the start of the track.
  _distanceCurrent =
      engine::Mathf::Clamp(_distanceCurrent + deltaTime * _tSpeedFactor * _unitSpeed, 0.0f, TrackLength());
  _tCurrent = GenericCurveLevelController::TForDistance(_tLengthList, _distanceCurrent);
  OnProgressChanged.Invoke(_tCurrent);
  UpdateToCurve();
  // This frame still shows the body at the track's end; the run-out takes its first step in the
  // next Update.
  if (_tCurrent >= 1.0f) {
    _isMovingForwardAfterFinishLine = true;
    _currentMovementTimeAfterFinishLine = 0.0f;
  }
}

void GenericCurveMovementController::UpdateRunOut(float deltaTime) {
  const float elapsed = _currentMovementTimeAfterFinishLine;
  const float constant = _movementTimeAfterFinishLineConstant;
  const float slowdown = _movementTimeAfterFinishLineSlowdownToStop;
  // With both times at 0 this holds on the first run-out frame, so the run ends at once. The
  // negated comparison also ends it if a time is NaN.
  if (!(elapsed < constant + slowdown)) {
    OnMovementSpeedFactorChanged.Invoke(0.0f);
    // Cleared before OnReachTrackEnd, so a listener that calls Setup for a new run is not switched
    // off again afterwards.
    _canUpdate = false;
    OnReachTrackEnd.Invoke();
    return;
  }
  // With constant 1, slowdown 2 and a run-out speed of 10, an elapsed time of 2 gives share 0.5
  // and speed 5; at unit speed 10 the factor raised is 0.5. The full-speed phase raises no factor
  // event.
  if (elapsed < constant) {
    _postFinishLineForward += _movementSpeedAfterFinishLine * deltaTime;
  } else {
    // Reached only while constant <= elapsed < constant + slowdown, so slowdown is above 0 here.
    const float share = slowdown > 0.0f ? engine::Mathf::Clamp01((elapsed - constant) / slowdown) : 1.0f;
    const float speed = engine::Mathf::Lerp(_movementSpeedAfterFinishLine, 0.0f, share);
    // A unit speed of 0 has no share to give: full while still moving, 0 once stopped.
    const float factor =
        _unitSpeed != 0.0f ? engine::Mathf::Clamp01(speed / _unitSpeed) : (speed > 0.0f ? 1.0f : 0.0f);
    OnMovementSpeedFactorChanged.Invoke(factor);
    _postFinishLineForward += speed * deltaTime;
  }
  engine::Vector3 normal, forward;
  // The place is rebuilt each frame from the track's end plus the accumulated forward distance.
  // _xCurrent is read anew too, which is why sideways moves still show here.
  const engine::Vector3 end = _levelController->GetPositionForwardNormalForT(1.0f, normal, forward);
  PlaceBody(end + engine::Vector3::Cross(normal, forward) * _xCurrent + forward * _postFinishLineForward,
            forward);
  // Advanced last, so each frame is judged by the time at its start and the first run-out frame
  // sees 0.
  _currentMovementTimeAfterFinishLine += deltaTime;
}

void GenericCurveMovementController::MoveDeltaXLocal(float xDelta) {
  // Raises only _canMove. After Stop, _canUpdate is down as well, so Update keeps returning early
  // until Setup or set_CanUpdate raises it.
  if (!_canMove) _canMove = true;
  _xCurrent = engine::Mathf::Clamp(_xCurrent + _xDeltaFactor * xDelta, _xLimits.x, _xLimits.y);
}

void GenericCurveMovementController::SetXCurrent(float x) {
  // Only the offset changes here; the body moves at the next placement.
  _xCurrent = engine::Mathf::Clamp(x, _xLimits.x, _xLimits.y);
}

// Needs the table built by Setup, but neither flag, so a stopped mover can be placed as well.
void GenericCurveMovementController::UpdateToDistance(float newDistance) {
  if (!Track()) return;
  _distanceCurrent = engine::Mathf::Clamp(newDistance, 0.0f, TrackLength());
  _tCurrent = GenericCurveLevelController::TForDistance(_tLengthList, _distanceCurrent);
  UpdateToCurve();
}

void GenericCurveMovementController::Stop() {
  // Both flags fall before the event, so a listener may call Setup and its new run survives.
  _canMove = false;
  _canUpdate = false;
  OnStopped.Invoke();
}

void GenericCurveMovementController::Reset() {
  _myRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  _myTransform = engine::Ref<engine::Transform>(transform());
}

// OnProgressChanged and OnMovementSpeedFactorChanged are not registered, so listeners attach to
// them in code. XCurrent and DistanceCurrent are registered without a setter and are read-only
// through reflection.
ENGINE_REGISTER_TYPE(GenericCurveMovementController) {
  using C = GenericCurveMovementController;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &C::_myRigidbody);
  type.Field("_myTransform", &C::_myTransform);
  type.Field("_curveAlignedTransformCenteredPosition", &C::_curveAlignedTransformCenteredPosition);
  type.Field("_curveAlignedTransformRotation", &C::_curveAlignedTransformRotation);
  type.Field("_xDeltaFactor", &C::_xDeltaFactor);
  type.Field("_xLimits", &C::_xLimits);
  type.Field("_initialUnitSpeed", &C::_initialUnitSpeed);
  type.Field("_unitSpeed", &C::_unitSpeed);
  type.Field("_movementSpeedAfterFinishLine", &C::_movementSpeedAfterFinishLine);
  type.Field("_movementTimeAfterFinishLineConstant", &C::_movementTimeAfterFinishLineConstant);
  type.Field("_movementTimeAfterFinishLineSlowdownToStop", &C::_movementTimeAfterFinishLineSlowdownToStop);
  type.Field("_tSpeedFactor", &C::_tSpeedFactor);
  type.Field("_sampleCount", &C::_sampleCount);
  type.Field("_canSwerveAfterFinishLine", &C::_canSwerveAfterFinishLine);
  type.Field("OnStopped", &C::OnStopped);
  type.Field("OnReachTrackEnd", &C::OnReachTrackEnd);
  type.Property("InitialUnitSpeed", &C::InitialUnitSpeed, &C::set_InitialUnitSpeed);
  type.Property("UnitSpeed", &C::UnitSpeed, &C::set_UnitSpeed);
  type.Property("CanUpdate", &C::CanUpdate, &C::set_CanUpdate);
  type.Property("XCurrent", &C::XCurrent);
  type.Property("DistanceCurrent", &C::DistanceCurrent);
  type.Method("Setup", &C::Setup);
  type.Method("MoveDeltaXLocal", &C::MoveDeltaXLocal);
  type.Method("SetXCurrent", &C::SetXCurrent);
  type.Method("UpdateToDistance", &C::UpdateToDistance);
  type.Method("Stop", &C::Stop);
  type.Reset(&C::Reset);
}
