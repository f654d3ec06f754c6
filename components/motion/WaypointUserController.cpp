// The waypoint user's advance on trigger entries and its target coordinates.
#include "components/motion/WaypointUserController.h"

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Chooses a walker's target and answers where it is. Both coordinate reads go through one lookup
// that yields the target's points or, after a warning, null, which they turn into the walker's own
// position. A trigger entry replaces the target using the number stored on the old one, so the
// loop's order comes from those numbers together with the list. The returned pointer refers to the
// waypoint's own vector and is used up within the read.
const std::vector<engine::Vector3>* WaypointUserController::NextPoints() const {
  if (_nextWaypoint && !_nextWaypoint->Waypoints.empty()) return &_nextWaypoint->Waypoints;
  // Read every frame by the user's driver: one warning per target, not per read.
  const void* target = _nextWaypoint.get();
  // `_warnedFor` starts as null, the same value a missing target has, so the flag is what lets the
  // first warning for a missing target through. Just the latest target is remembered.
  if (!_warnedEmpty || _warnedFor != target) {
    engine::Log::Warning(_nextWaypoint
                             ? "WaypointUserController - waypoint " + _nextWaypoint->name() +
                                   " has no points; the user keeps its own position"
                             : std::string("WaypointUserController - no next waypoint; the user keeps "
                                           "its own position"),
                         this);
    _warnedEmpty = true;
    _warnedFor = target;
  }
  return nullptr;
}

engine::Vector3 WaypointUserController::NextWaypointCordinate() const {
  const std::vector<engine::Vector3>* points = NextPoints();
  return points ? points->front() : transform()->position();
}

engine::Vector3 WaypointUserController::NextNearesWaypointCordinate() const {
  const std::vector<engine::Vector3>* points = NextPoints();
  const engine::Vector3 own = transform()->position();
  if (!points) return own;
  engine::Vector3 nearest = points->front();
  float best = (nearest - own).sqrMagnitude();
  for (const engine::Vector3& p : *points) {
    const float d = (p - own).sqrMagnitude();
    // Squared distances order the same way as distances, without a root. The strict comparison
    // keeps the earlier point on a tie.
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  return nearest;
}

void WaypointUserController::GetNextWaypoint() {
  if (_waypointList.empty()) {
    engine::Log::Warning("WaypointUserController - the waypoint list is empty; the target stays", this);
    return;
  }
  const int index = _nextWaypoint ? _nextWaypoint->WaypointIndex : -1;
  _lastWaypoint = _nextWaypoint;
  const bool inList = index >= 0 && static_cast<std::size_t>(index) < _waypointList.size();
  // With three waypoints, number 1 leads to element 1, the second waypoint, while number 3 is past
  // the end and wraps to element 0.
  _nextWaypoint = _waypointList[inList ? static_cast<std::size_t>(index) : 0];
}

void WaypointUserController::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag("Waypoint")) GetNextWaypoint();
}

ENGINE_REGISTER_TYPE(WaypointUserController) {
  using C = WaypointUserController;
  type.Base<engine::Behaviour>();
  type.Field("_waypointList", &C::_waypointList);
  type.Field("_lastWaypoint", &C::_lastWaypoint);
  type.Field("_nextWaypoint", &C::_nextWaypoint);
  type.Property("NextWaypointCordinate", &C::NextWaypointCordinate);
  type.Property("NextNearesWaypointCordinate", &C::NextNearesWaypointCordinate);
  type.Method("GetNextWaypoint", &C::GetNextWaypoint);
}
