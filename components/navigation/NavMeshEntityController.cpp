// Destination handling, arrival checks and the final turn of the navigation entity.
#include "components/navigation/NavMeshEntityController.h"

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

// Drives a navigation agent to a destination and then turns the body to a requested facing,
// reporting each stage through events. The position-only and transform entry points funnel into
// `SetDestination`, which computes a path and ends in one of three ways: failure, arrival at once,
// or a walk handed to the agent. From then on `FixedUpdate` detects arrival and calls
// `RotateToTarget` step by step. `_canUpdate` gates both `Stop` and `FixedUpdate`, so this set-up
// has to run before either has an effect; repeated calls change nothing.
void NavMeshEntityController::SetupOnce() {
  if (_didSetup) return;
  _canUpdate = true;
  _didSetup = true;
  _path = engine::NavMeshPath();
  _hasPath = true;
}

engine::Quaternion NavMeshEntityController::BodyRotation() const {
  if (_myRigidbody) return _myRigidbody->rotation();
  return transform()->rotation();
}

void NavMeshEntityController::SetBodyRotation(engine::Quaternion q) {
  if (_myRigidbody)
    _myRigidbody->set_rotation(q);
  else
    transform()->set_rotation(q);
}

void NavMeshEntityController::SetDestination(engine::Vector3 targetPosition,
                                             engine::Quaternion targetRotation) {
  engine::NavMeshAgent* agent = _myNavMeshAgent.get();
  if (!agent || !agent->isOnNavMesh()) {
    engine::Log::Warning("NavMeshEntityController not on NavMesh", this);
    return;
  }
  // Set-up comes before `Stop`, which returns early while `_canUpdate` is false. `Stop` also
  // switches off the agent's own turning and halts it, so both are switched back on below.
  SetupOnce();
  Stop();
  _targetPosition = targetPosition;
  _targetRotation = targetRotation;
  agent->set_updateRotation(true);
  agent->set_isStopped(false);
  _walkStarted = false;
  if (!agent->CalculatePath(targetPosition, _path)) {
    // Without a path the manual arrival check, which requires `hasPath`, cannot report this failed
    // destination as reached.
    agent->ResetPath();
    OnStartNavigationFailed.Invoke();
    return;
  }
  const engine::Vector3 from = _myTransform ? _myTransform->position() : transform()->position();
  engine::Vector3 v = targetPosition - from;
  // With height ignored, a target 0.3 away on the ground and 2 above has length 0.3 and is within
  // the default 0.5; with height it would be about 2.02 and need a walk.
  if (_zeroVectorToTargetY) v.y = 0.0f;
  if (v.magnitude() <= _manualMoveStopDistance) {
    // The agent was released above, so it is halted again; `OnStop` is therefore raised a second
    // time on this route.
    Stop();
    OnReachDestinationPosition.Invoke();
    SetBodyRotation(_targetRotation);
    OnReachDestinationRotation.Invoke();
    return;
  }
  agent->SetPath(_path);
  _walkStarted = true;
  OnStartNavigation.Invoke();
}

void NavMeshEntityController::SetDestinationTransform(engine::Transform* target) {
  if (!target) {
    engine::Log::Warning("NavMeshEntityController: no destination transform given", this);
    return;
  }
  SetDestination(target->position(), target->rotation());
}

void NavMeshEntityController::SetDestinationPosition(engine::Vector3 pos) {
  SetDestination(pos, engine::Quaternion::identity());
}

void NavMeshEntityController::Stop() {
  if (!_canUpdate) return;
  if (engine::NavMeshAgent* agent = _myNavMeshAgent.get()) {
    if (agent->isOnNavMesh()) {
      agent->set_updateRotation(false);
      agent->set_isStopped(true);
    }
    agent->set_velocity(engine::Vector3::zero());
  }
  OnStop.Invoke();
}

std::vector<engine::Vector3> NavMeshEntityController::GetPath() const {
  if (!_hasPath || _path.status() == engine::NavMeshPathStatus::PathInvalid) return {};
  return _path.corners();
}

void NavMeshEntityController::RotateToTarget() {
  const engine::Quaternion body = BodyRotation();
  // An exact match returns silently, so calling this every step after the turn does not repeat the
  // event.
  if (body == _targetRotation) return;
  if (_rotationLerpSpeed <= 0.0f ||
      engine::Quaternion::Angle(body, _targetRotation) <= _rotationMinAngleToSet) {
    SetBodyRotation(_targetRotation);
    OnReachDestinationRotation.Invoke();
    return;
  }
  // Each step covers a share of the remaining angle: with a step of 0.02 s and speed 5 the share
  // is 0.1, so 90 degrees become 81, then 72.9. The turn slows as it closes in, and the minimum
  // angle above is what finishes it.
  SetBodyRotation(
      engine::Quaternion::Slerp(body, _targetRotation, engine::Time::fixedDeltaTime() * _rotationLerpSpeed));
}

void NavMeshEntityController::FixedUpdate() {
  if (!_canUpdate) return;
  engine::NavMeshAgent* agent = _myNavMeshAgent.get();
  if (!agent) return;
  if (_useManualStop) {
    if (agent->isStopped()) {
      RotateToTarget();
    } else if (agent->hasPath() && agent->remainingDistance() <= _manualMoveStopDistance) {
      Stop();
      OnReachDestinationPosition.Invoke();
      // `RotateToTarget` stays silent when the facing already matches, so the event has to be
      // raised here.
      if (BodyRotation() == _targetRotation) OnReachDestinationRotation.Invoke();
    }
    return;
  }
  const bool done = !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() &&
                    (!agent->hasPath() || agent->velocity() == engine::Vector3::zero());
  // Only a walk that set off can arrive: a failed or at-once destination already reported its outcome,
  // and an agent without a path would otherwise count as arrived in the next step.
  if (!_walkStarted) {
    _lastIsDone = done;
    return;
  }
  // Arrival is reported only on the change from not done to done, while the turn below continues
  // on later steps.
  if (done && !_lastIsDone) {
    Stop();
    OnReachDestinationPosition.Invoke();
  }
  if (done) RotateToTarget();
  _lastIsDone = done;
}

ENGINE_REGISTER_TYPE(NavMeshEntityController) {
  using C = NavMeshEntityController;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &C::_myRigidbody);
  type.Field("_myNavMeshAgent", &C::_myNavMeshAgent);
  type.Field("_myTransform", &C::_myTransform);
  type.Field("_useManualStop", &C::_useManualStop);
  type.Field("_manualMoveStopDistance", &C::_manualMoveStopDistance);
  type.Field("_zeroVectorToTargetY", &C::_zeroVectorToTargetY);
  type.Field("_rotationLerpSpeed", &C::_rotationLerpSpeed);
  type.Field("_rotationMinAngleToSet", &C::_rotationMinAngleToSet);
  type.Field("OnStartNavigation", &C::OnStartNavigation);
  type.Field("OnStartNavigationFailed", &C::OnStartNavigationFailed);
  type.Field("OnReachDestinationPosition", &C::OnReachDestinationPosition);
  type.Field("OnReachDestinationRotation", &C::OnReachDestinationRotation);
  type.Field("OnStop", &C::OnStop);
  type.Field("_canUpdate", &C::_canUpdate);
  type.Field("_didSetup", &C::_didSetup);
  type.Field("_targetPosition", &C::_targetPosition);
  type.Field("_targetRotation", &C::_targetRotation);
  type.Field("_lastIsDone", &C::_lastIsDone);
  type.Method("SetupOnce", &C::SetupOnce);
  // Calls by this name reach the position-only version, so they end facing the identity rotation.
  type.Method("SetDestination", &C::SetDestinationPosition);
  type.Method("SetDestinationTransform", &C::SetDestinationTransform);
  type.Method("Stop", &C::Stop);
  type.Method("RotateToTarget", &C::RotateToTarget);
}
