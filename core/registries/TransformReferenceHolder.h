// A named group of transforms that designers keep for reference.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// A named group of transforms for designers; no behaviour.
class TransformReferenceHolder : public engine::Behaviour {
 public:
  /// The group's name (default empty).
  std::string ID;
  /// The transforms of the group.
  std::vector<engine::Ref<engine::Transform>> TransformList;
};
