// The list of a game's colour schemes in the order levels go through them, and the scheme
// of bonus levels.
#pragma once

#include <vector>

#include "components/colour/ColorDataBaseSO.h"
#include "engine/data/Asset.h"
#include "engine/object/Ref.h"

/// Chooses the scheme of a level: each scheme covers a run of consecutive ordinary levels,
/// and the list starts over after its last scheme.
class ColorDataManager : public engine::Asset {
 public:
  /// Scheme of bonus levels (used with bonus colouring only; may be none).
  engine::Ref<ColorDataBaseSO> ColorDataSOForBonusLevel;
  /// The schemes, in the order they follow each other.
  std::vector<engine::Ref<ColorDataBaseSO>> ColorDataSOList;

  /// The scheme of level `index` (0-based), none when the list is empty. With
  /// `useBonusLevelColoring` a bonus level gets the bonus scheme and the bonus levels before
  /// `index` (every `LevelManager::BonusLevelMod`-th) are left out of the counting; each scheme
  /// covers `colorDataPerLevelsCount` levels (0 or less: every level gets the first scheme, with a
  /// warning once). A negative position wraps into the list.
  engine::Ref<ColorDataBaseSO> GetColorDataForLevelIndex(int index, bool isBonusLevel,
                                                         bool useBonusLevelColoring,
                                                         int colorDataPerLevelsCount);

 private:
  bool _reportedPerLevelsCount = false;
  bool _reportedBonusMod = false;
  bool _reportedNoLevelManager = false;
};
