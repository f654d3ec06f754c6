// The waypoint's point collection, its number from its name and its editor drawing.
#include "components/motion/WaypointPositionController.h"

#include <climits>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Turns an object's name and children into the data a loop follower reads: a number from the
// name's digits and the points from the children's positions. Both are taken once, at start, so
// renaming the object or moving a child later changes neither. Drawing reads that number for its
// colour but follows sibling order for its line, so the two can disagree.
int WaypointPositionController::GetIndexFromGameObjectName(const std::string& name) const {
  std::int64_t number = 0;
  bool hasDigit = false;
  bool tooLarge = false;
  for (char ch : name) {
    if (ch < '0' || ch > '9') continue;
    hasDigit = true;
    if (tooLarge) continue;
    number = number * 10 + (ch - '0');
    // Checked after each digit, so `number` is at most INT_MAX before the next multiplication and
    // ten times that plus 9 still fits in 64 bits. Later digits are then skipped, however long the
    // name.
    if (number > INT_MAX) tooLarge = true;
  }
  if (!hasDigit) {
    engine::Log::Error("Waypoint object " + name + " name must contain number! Example: \"" + name +
                           " (1)\", \"" + name + "1\", \"name_1\", \"1" + name + "\". ",
                       this);
    return 0;
  }
  if (tooLarge) {
    engine::Log::Error(
        "Waypoint object " + name + " has a number beyond " + std::to_string(INT_MAX) + "; its number is 0",
        this);
    return 0;
  }
  return static_cast<int>(number);
}

void WaypointPositionController::Reset() { _myTransform = engine::Ref<engine::Transform>(transform()); }

void WaypointPositionController::Start() {
  engine::Transform* holder = _myTransform ? _myTransform.get() : transform();
  for (int i = 0; i < holder->childCount(); ++i) Waypoints.push_back(holder->GetChild(i)->position());
  WaypointIndex = GetIndexFromGameObjectName(name());
}

void WaypointPositionController::OnDrawGizmos() {
  const engine::Vector3 position = transform()->position();
  engine::Gizmos::set_color(WaypointIndex == 1   ? engine::Color::red()
                            : WaypointIndex == 2 ? engine::Color::yellow()
                                                 : engine::Color::green());
  engine::Gizmos::DrawSphere(position, 1.0f);

  engine::Transform* parent = transform()->parent();
  // A lone child would get a line to itself.
  if (!parent || parent->childCount() < 2) return;
  // The remainder closes the loop: with three siblings, index 2 gives (2 + 1) % 3 = 0, the first.
  const int next = (transform()->GetSiblingIndex() + 1) % parent->childCount();
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawLine(position, parent->GetChild(next)->position());
}

ENGINE_REGISTER_TYPE(WaypointPositionController) {
  using C = WaypointPositionController;
  type.Base<engine::Behaviour>();
  type.Field("WaypointIndex", &C::WaypointIndex);
  type.Field("Waypoints", &C::Waypoints);
  type.Field("_myTransform", &C::_myTransform);
  type.Reset(&C::Reset);
}
