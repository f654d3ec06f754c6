// The data asset of a lane level, owning its one lane record.
#pragma once

#include <memory>

#include "core/levels/LevelDataFromTextBaseSO.h"
#include "levels/builders/LevelDataSerializable_GenericRunnerLanes.h"

/// A lane level asset; listed in a `LevelDataManager`, it parses its record each time the level
/// is picked, and both getters hand out that same record.
class LevelDataSO_GenericRunnerLanes : public LevelDataFromTextBaseSO {
 public:
  /// The asset's record, created with it.
  std::shared_ptr<LevelDataSerializable_GenericRunnerLanes> LevelDataSerializable =
      std::make_shared<LevelDataSerializable_GenericRunnerLanes>();

  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() override {
    return LevelDataSerializable;
  }
  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataFromTextBaseSerializable> GetSerializableLevelDataFromText() override {
    return LevelDataSerializable;
  }
};
