// An object walking a waypoint loop: every trigger entry into a "Waypoint" collider moves its
// target on to the next waypoint.
#pragma once

#include <vector>

#include "components/motion/WaypointPositionController.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

/// Keeps its last and next waypoint; whoever moves the object reads the coordinates of the next
/// one. Needs a trigger contact (a trigger collider and a rigid body on one side) to advance.
class WaypointUserController : public engine::Behaviour {
 public:
  /// The loop, in the order the numbers refer to (usually a `WaypointController`'s list).
  std::vector<engine::Ref<WaypointPositionController>> _waypointList;
  /// The waypoint the user came from (empty before the first advance).
  engine::Ref<WaypointPositionController> _lastWaypoint;
  /// The waypoint the user heads for; set in the editor to the first target.
  engine::Ref<WaypointPositionController> _nextWaypoint;

  /// The first point of the next waypoint; the user's own position (with one warning per waypoint)
  /// when there is no next waypoint or it has no points.
  engine::Vector3 NextWaypointCordinate() const;
  /// The point of the next waypoint nearest to the user (the first of equal distances); the same
  /// fallback as `NextWaypointCordinate`.
  engine::Vector3 NextNearesWaypointCordinate() const;
  /// Advances: the last waypoint becomes the next one, and the next one the list element at the old
  /// next waypoint's number (the first element when that is past the end, negative or there was no
  /// next waypoint). An empty list logs a warning and changes nothing.
  void GetNextWaypoint();

  /// A collider tagged "Waypoint" entering the trigger advances the loop.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The next waypoint's points, or null (warning once per waypoint) when there are none.
  const std::vector<engine::Vector3>* NextPoints() const;
  mutable bool _warnedEmpty = false;
  // Identity of the target last warned about (compared, never dereferenced).
  mutable const void* _warnedFor = nullptr;
};
