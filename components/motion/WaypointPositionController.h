// One waypoint of a waypoint loop: its number, read from its object name, and the world positions
// of its child objects.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A waypoint whose number is the list position of the waypoint after it in its loop (so numbers
/// 1 to n in list order lead 1 → 2 → … → n → 1). Collects its points when it starts.
class WaypointPositionController : public engine::Behaviour {
 public:
  /// The number taken from the object name when the component starts; 0 for a name without digits.
  int WaypointIndex = 0;
  /// World positions of the child objects of `_myTransform`, in child order, appended when it starts.
  std::vector<engine::Vector3> Waypoints;
  /// Whose children are the points (its own transform when first placed; the own one when empty).
  engine::Ref<engine::Transform> _myTransform;

  /// The number made of every decimal digit of `name`, in order ("Waypoint 12" and "W1a2" give 12).
  /// A name without digits logs an error with examples and gives 0; a number above the int range
  /// logs an error and gives 0.
  int GetIndexFromGameObjectName(const std::string& name) const;

  /// `_myTransform` := its own transform.
  void Reset();
  /// Appends the points, then reads the number from the object name.
  void Start() override;
  /// Editor drawing: a sphere of radius 1 (red for number 1, yellow for 2, green otherwise) and a
  /// green line to the next sibling object, the last one to the first.
  void OnDrawGizmos() override;
};
