// The identifier-to-template record through which the level builders turn a cell's text into
// the template they place.
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// One ID and what a cell of that ID places. IDs compare exactly (case-sensitive); in a list
/// holding an ID twice the first record wins.
struct GenericStraightRunnerLevelSerializableData {
  /// The cell text this record answers.
  std::string ID;
  /// The template placed for the cell; empty places nothing (the floor rule still applies).
  engine::Ref<engine::GameObject> Prefab;
  /// The cell gets a floor under it when the builder spawns floors.
  bool RequiresFloor = false;
};
