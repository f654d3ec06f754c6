// The travelled-distance counter.
#include "components/relays/DistancePassedTriggerController.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Adds up how far a target moves between late updates and raises a pair of events for each
// TargetDistance exceeded. Start and set_CanTrack move _lastPosition to the target's present
// position, so travel made while tracking is off is not counted, while CurrentDistance is kept
// across the switch. LateUpdate measures from _lastPosition; listeners run inside its loop and may
// destroy the controller or change its fields, so both are checked again there.
void DistancePassedTriggerController::set_CanTrack(bool value) {
  if (value == _canTrack) return;
  _canTrack = value;
  if (TargetTransform) _lastPosition = TargetTransform->position();
}

void DistancePassedTriggerController::Start() {
  if (_canTrack && TargetTransform) _lastPosition = TargetTransform->position();
}

void DistancePassedTriggerController::LateUpdate() {
  if (!_canTrack) return;
  engine::Transform* target = TargetTransform.get();
  if (!target) {
    if (!_warnedTarget)
      engine::Log::Warning("DistancePassedTriggerController - no TargetTransform; no distance is counted",
                           this);
    _warnedTarget = true;
    return;
  }
  _warnedTarget = false;
  const engine::Vector3 p = target->position();
  CurrentDistance += engine::Vector3::Scale(p - _lastPosition, DistanceAxisScale).magnitude();
  // A NaN or infinity would stay in the running sum on all later frames, so counting starts over
  // from 0.
  if (!std::isfinite(CurrentDistance)) {
    engine::Log::Warning(
        "DistancePassedTriggerController - travelled distance is not finite; counter reset to 0", this);
    CurrentDistance = 0.0f;
    _lastPosition = p;
    return;
  }
  // The negated test also catches a NaN distance. CurrentDistance keeps what has been counted so
  // far.
  if (!(TargetDistance > 0.0f)) {
    // A zero or negative step would never leave the loop below.
    if (!_warnedDistance)
      engine::Log::Warning("DistancePassedTriggerController - TargetDistance " +
                               std::to_string(TargetDistance) +
                               " must be greater than 0; no distance events are raised",
                           this);
    _warnedDistance = true;
    _lastPosition = p;
    return;
  }
  _warnedDistance = false;
  engine::Ref<DistancePassedTriggerController> self(this);
  // With a distance of 2, a counter of 5 raises two rounds of events and keeps 1. A counter of
  // exactly 2 waits for further travel.
  while (CurrentDistance > TargetDistance) {
    const float rest = CurrentDistance - TargetDistance;
    // Near 300 million, neighbouring floats lie 32 apart, so subtracting 2 changes nothing.
    if (!(rest < CurrentDistance)) {
      // The step is below the counter's float precision: subtracting would never end.
      engine::Log::Warning(
          "DistancePassedTriggerController - travelled distance too large for TargetDistance; "
          "remainder kept, further events dropped",
          this);
      CurrentDistance = std::fmod(CurrentDistance, TargetDistance);
      break;
    }
    CurrentDistance = rest;
    // Read again for each event, since a listener may have moved or cleared the target.
    const engine::Vector3 at = TargetTransform ? TargetTransform->position() : p;
    OnDistancePassed.Invoke(at);
    if (!self) return;  // a listener destroyed the controller
    OnDistancePassedOstrelEvent.Invoke();
    if (!self) return;
    if (!(TargetDistance > 0.0f)) break;  // a listener changed the distance to an unusable value
  }
  _lastPosition = p;
}

ENGINE_REGISTER_TYPE(DistancePassedTriggerController) {
  type.Base<engine::Behaviour>();
  type.Property("CanTrack", &DistancePassedTriggerController::CanTrack,
                &DistancePassedTriggerController::set_CanTrack);
  type.Field("_canTrack", &DistancePassedTriggerController::_canTrack);
  type.Field("TargetTransform", &DistancePassedTriggerController::TargetTransform);
  type.Field("_lastPosition", &DistancePassedTriggerController::_lastPosition);
  type.Field("TargetDistance", &DistancePassedTriggerController::TargetDistance);
  type.Field("CurrentDistance", &DistancePassedTriggerController::CurrentDistance);
  type.Field("DistanceAxisScale", &DistancePassedTriggerController::DistanceAxisScale);
  type.Field("OnDistancePassedOstrelEvent", &DistancePassedTriggerController::OnDistancePassedOstrelEvent);
}
