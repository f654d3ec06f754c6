// The abstract level generator the level manager can use instead of (or past) the level list.
#pragma once

#include <memory>

#include "core/levels/LevelDataBaseSO.h"
#include "engine/data/Asset.h"

/// Makes a level record for any index; a game that chooses the generator source supplies one.
class LevelGeneratorBaseSO : public engine::Asset {
 public:
  /// A new record for `levelIndex` (0-based); the caller keeps it as the current level.
  virtual std::shared_ptr<LevelDataBaseSerializable> GenerateLevel(int levelIndex) = 0;
};
