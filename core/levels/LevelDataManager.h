// The ordered list of level assets and the mapping of any level index onto it.
#pragma once

#include <memory>
#include <vector>

#include "core/levels/LevelDataBaseSO.h"
#include "engine/data/Asset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

/// A data asset listing the levels in order; indices past the end map back into the list by
/// `LevelSamplingMode`, so the level index may grow without limit.
class LevelDataManager : public engine::Asset {
 public:
  /// How indices past the end of the list are mapped.
  enum class LevelSamplingType {
    /// index mod count.
    RepeatAll = 0,
    /// The last `RepeatLevelsLastCount` levels repeat.
    RepeatLastCount = 1,
    /// The last `RepeatLevelsLastPercentage` share of the levels repeats.
    RepeatLastPercentage = 2,
  };

  /// The mapping past the end of the list.
  LevelSamplingType LevelSamplingMode = LevelSamplingType::RepeatAll;
  /// Size of the repeated tail for `RepeatLastCount`; 1 to the number of levels.
  int RepeatLevelsLastCount = 1;
  /// Share of the list repeated for `RepeatLastPercentage`, rounded half to even, at least one level.
  float RepeatLevelsLastPercentage = 0.25f;
  /// The level assets; index 0 is the first level.
  std::vector<engine::Ref<LevelDataBaseSO>> LevelData;

  /// The record for `index`: maps it onto the list, re-initialises that asset (a text level is
  /// parsed again), stores it in `levelDataSO` and returns its record. Empty list: error
  /// "LevelDataManager.LevelData list is empty, returning null!" and null.
  std::shared_ptr<LevelDataBaseSerializable> GetLevelDataForIndex(int index,
                                                                  engine::Ref<LevelDataBaseSO>& levelDataSO);
  /// The list position `index` maps to, or −1 for an empty list. Designer values that would
  /// divide by zero or leave the list (a repeat count outside 1…count, a share above the whole
  /// list) and negative indices are refused with an error and clamped.
  int GetListIndexForLevel(int index) const;
};

ENGINE_ENUM_NAME(LevelDataManager::LevelSamplingType, "LevelSamplingType")
