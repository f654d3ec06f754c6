// The owner of a waypoint loop: collects the waypoints among its children.
#pragma once

#include <vector>

#include "components/motion/WaypointPositionController.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds the waypoints of one loop in hierarchy order; users copy the list (or point at it).
class WaypointController : public engine::Behaviour {
 public:
  /// Every active waypoint on this object and below it, in hierarchy order, from the last
  /// `GetWaypoints`.
  std::vector<engine::Ref<WaypointPositionController>> WaypointList;

  /// Empties `WaypointList` and fills it from the hierarchy.
  void GetWaypoints();
  /// Collects the waypoints.
  void Start() override;
};
