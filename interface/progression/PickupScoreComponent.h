// Marks an object as worth points to a collector's `PickupScoreController`.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"

/// Points of the object (on it or on a parent of the touched collider).
class PickupScoreComponent : public engine::Behaviour {
 public:
  /// Points the touch is worth.
  std::int32_t ScoreAmount = 10;
};
