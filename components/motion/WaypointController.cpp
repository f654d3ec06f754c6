// The waypoint loop's collection of its waypoints.
#include "components/motion/WaypointController.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Rebuilds the waypoint list from the hierarchy at start and on any later call. Clearing first
// keeps repeated calls from adding duplicates; children added afterwards stay out until the next
// call.
void WaypointController::GetWaypoints() {
  WaypointList.clear();
  for (WaypointPositionController* waypoint : GetComponentsInChildren<WaypointPositionController>())
    WaypointList.emplace_back(waypoint);
}

void WaypointController::Start() { GetWaypoints(); }

ENGINE_REGISTER_TYPE(WaypointController) {
  type.Base<engine::Behaviour>();
  type.Field("WaypointList", &WaypointController::WaypointList);
  type.Method("GetWaypoints", &WaypointController::GetWaypoints);
}
