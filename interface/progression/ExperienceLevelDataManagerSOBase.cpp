// The list form of the per-level requirements.
#include "interface/progression/ExperienceLevelDataManagerSOBase.h"

#include "engine/reflect/TypeRegistry.h"

// Answers a level's requirement from a list whose last entry repeats without end.
int ExperienceLevelDataManagerSOList::GetExperienceRequiredToReachLevel(int levelIndex) {
  if (levelIndex < 0 || ExperienceLevelThresholdsList.empty()) return 0;
  const auto n = static_cast<int>(ExperienceLevelThresholdsList.size());
  // The index is clamped to the last entry: with 10, 20 and 30, level 1 gives 20 and level 7 gives
  // 30.
  return ExperienceLevelThresholdsList[static_cast<std::size_t>(levelIndex < n ? levelIndex : n - 1)];
}

ENGINE_REGISTER_TYPE(ExperienceLevelDataManagerSOBase) { type.Base<engine::Asset>(); }
ENGINE_REGISTER_TYPE(ExperienceLevelDataManagerSOList) {
  type.Base<ExperienceLevelDataManagerSOBase>();
  type.Field("ExperienceLevelThresholdsList",
             &ExperienceLevelDataManagerSOList::ExperienceLevelThresholdsList);
}
