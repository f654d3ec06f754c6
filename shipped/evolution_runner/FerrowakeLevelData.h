// The evolution runner's stage list: one record per stage with its title and the pickups it needs.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"

/// One evolution stage.
struct FerrowakeEvolutionData {
  /// Shown by the evolution view while the stage is current.
  std::string EvolutionStageTitle;
  /// Pickups needed in this stage to evolve to the next.
  int EvolutionPickupCountToEvolve = 0;
};

/// The scene's stage list (one per scene), stage 0 first.
class FerrowakeLevelData : public engine::Behaviour {
 public:
  /// The stages in order.
  std::vector<FerrowakeEvolutionData> EvolutionDataList;
};
