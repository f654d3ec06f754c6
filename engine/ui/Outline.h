// An outline for an interface graphic: four shadow copies around it.
#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

/// Draws the graphic four times under itself, offset by ±`effectDistance` on both axes.
class Outline : public Shadow {
 public:
  std::vector<Vector2> copyOffsets() const override;
};

}  // namespace engine
