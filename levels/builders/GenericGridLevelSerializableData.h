// An identifier-to-template record of the grid levels' shape, kept for grid data that holds one;
// the grid builder reads the lane builder's records instead.
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// One ID and what a grid cell of that ID places.
struct GenericGridLevelSerializableData {
  /// The cell text this record answers.
  std::string ID;
  /// The template placed for the cell.
  engine::Ref<engine::GameObject> Prefab;
  /// The cell gets a floor under it when floors are spawned.
  bool RequiresFloor = false;
};
