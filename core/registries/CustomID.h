// An object's ID and tag list, read by collision relays that filter by tag.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"

/// An ID and a list of tags; collision relays accept colliders whose parent chain has one with a listed ID.
class CustomID : public engine::Behaviour {
 public:
  /// The object's ID.
  std::string ID;
  /// Further tags of the object.
  std::vector<std::string> TagList;
};
