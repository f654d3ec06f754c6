// The points each player level asks for: the abstract asset and its list form.
#pragma once

#include <vector>

#include "engine/data/Asset.h"

/// The requirement per player level, read by the experience controller.
class ExperienceLevelDataManagerSOBase : public engine::Asset {
 public:
  /// Points needed to finish player level `level` (0-based); anything not positive stops levelling there.
  virtual int GetExperienceRequiredToReachLevel(int level) = 0;
};

/// Requirements as a list: entry i finishes level i, the last entry stands for every later level.
class ExperienceLevelDataManagerSOList : public ExperienceLevelDataManagerSOBase {
 public:
  /// Points per level; each entry is meant to be positive.
  std::vector<int> ExperienceLevelThresholdsList;

  /// 0 for a negative level or an empty list; the last entry at or past the end; else the entry.
  int GetExperienceRequiredToReachLevel(int levelIndex) override;
};
