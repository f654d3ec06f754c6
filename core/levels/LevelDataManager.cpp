// Level index sampling onto the level list.
#include "core/levels/LevelDataManager.h"

#include <cmath>

#include "engine/log/Log.h"

// Maps a level index that may run past the list onto a list position, then prepares and returns
// that entry's record. GetLevelDataForIndex relies on GetListIndexForLevel for a position inside
// the list or -1, so it can subscript without a further bounds check.
int LevelDataManager::GetListIndexForLevel(int index) const {
  const int n = static_cast<int>(LevelData.size());
  if (n == 0) {
    engine::Log::Error("LevelDataManager.LevelData list is empty, returning null!", this);
    return -1;
  }
  if (index < 0) {
    engine::Log::Error("LevelDataManager: level index " + std::to_string(index) + " is negative; using 0",
                       this);
    index = 0;
  }
  // A mode value outside the enum also lands here and wraps like RepeatAll.
  if (LevelSamplingMode != LevelSamplingType::RepeatLastCount &&
      LevelSamplingMode != LevelSamplingType::RepeatLastPercentage)
    return index % n;
  if (index < n) return index;
  int k = 1;
  if (LevelSamplingMode == LevelSamplingType::RepeatLastCount) {
    k = RepeatLevelsLastCount;
    if (k < 1 || k > n) {
      const int used = k < 1 ? 1 : n;
      engine::Log::Error("LevelDataManager.RepeatLevelsLastCount " + std::to_string(k) + " is outside 1 to " +
                             std::to_string(n) + "; using " + std::to_string(used),
                         this);
      k = used;
    }
  } else {
    // Rounded in float like the designer sees it; nearbyint rounds half to even.
    const float share = RepeatLevelsLastPercentage * static_cast<float>(n);
    // NaN and infinity become 1 here, since converting them to int below would be undefined. A
    // share of 0.25 over 10 levels is 2.5 and rounds to 2.
    const double rounded = std::isfinite(share) ? std::nearbyint(share) : 1.0;
    // Compared while still a double, so a huge share is caught before the int conversion.
    if (rounded > n) {
      engine::Log::Error("LevelDataManager.RepeatLevelsLastPercentage " +
                             std::to_string(RepeatLevelsLastPercentage) + " repeats more than the " +
                             std::to_string(n) + " levels; repeating all",
                         this);
      k = n;
    } else {
      k = rounded < 1.0 ? 1 : static_cast<int>(rounded);
    }
  }
  // The tail starts at n - k and the overshoot cycles through it: with n = 10, k = 3 and index 11
  // this is 7 + 1 % 3 = 8.
  return (n - k) + (index - n) % k;
}

std::shared_ptr<LevelDataBaseSerializable> LevelDataManager::GetLevelDataForIndex(
    int index, engine::Ref<LevelDataBaseSO>& levelDataSO) {
  // Cleared first so that the failing returns leave no asset from an earlier pick.
  levelDataSO = nullptr;
  const int i = GetListIndexForLevel(index);
  if (i < 0) return nullptr;
  LevelDataBaseSO* asset = LevelData[static_cast<std::size_t>(i)].get();
  if (!asset) {
    engine::Log::Error("LevelDataManager.LevelData entry " + std::to_string(i) + " is empty, returning null!",
                       this);
    return nullptr;
  }
  // Runs before the record is handed out, so a text level has been parsed when the caller gets it.
  asset->Initialize();
  levelDataSO = asset;
  return asset->GetSerializableLevelData();
}

ENGINE_REGISTER_TYPE(LevelDataManager) {
  type.Base<engine::Asset>();
  type.Field("LevelSamplingMode", &LevelDataManager::LevelSamplingMode);
  type.Field("RepeatLevelsLastCount", &LevelDataManager::RepeatLevelsLastCount);
  type.Field("RepeatLevelsLastPercentage", &LevelDataManager::RepeatLevelsLastPercentage);
  type.Field("LevelData", &LevelDataManager::LevelData);
}

namespace {
[[maybe_unused]] const bool kSamplingNames = [] {
  engine::EnumRegistry::Add("LevelSamplingType", "RepeatAll", 0);
  engine::EnumRegistry::Add("LevelSamplingType", "RepeatLastCount", 1);
  engine::EnumRegistry::Add("LevelSamplingType", "RepeatLastPercentage", 2);
  return true;
}();
}  // namespace
