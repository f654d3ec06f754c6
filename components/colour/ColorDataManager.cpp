// Choosing the scheme of a level index, with the bonus levels left out of the counting.
#include "components/colour/ColorDataManager.h"

#include <string>

#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a level index into a slot of the scheme list in three steps: bonus levels are taken out of
// the index, the result is cut into runs of equal length, and the run number is wrapped by the
// list size. The counting settings come from the caller with each call; the asset itself holds the
// schemes and three flags that limit each setup report to one per object.
engine::Ref<ColorDataBaseSO> ColorDataManager::GetColorDataForLevelIndex(int index, bool isBonusLevel,
                                                                         bool useBonusLevelColoring,
                                                                         int colorDataPerLevelsCount) {
  const int count = static_cast<int>(ColorDataSOList.size());
  if (count == 0) return {};
  int position = index;
  if (useBonusLevelColoring) {
    if (isBonusLevel) return ColorDataSOForBonusLevel;
    int mod = 0;
    if (engine::Ref<LevelManager> levels = LevelManager::Instance()) {
      mod = levels->BonusLevelMod;
      if (mod == 0 && !_reportedBonusMod) {
        _reportedBonusMod = true;
        engine::Log::Warning(
            "ColorDataManager - BonusLevelMod is 0; no bonus level is left out of the scheme counting", this);
      }
    } else if (!_reportedNoLevelManager) {
      _reportedNoLevelManager = true;
      engine::Log::Error(
          "ColorDataManager - no LevelManager in the scene; bonus levels are not left out of the scheme "
          "counting",
          this);
    }
    // With a mod of 5, index 12 has bonus levels 4 and 9 before it, so the position is 12 - 2 =
    // 10, and five levels per scheme give run 2. The test keeps a mod of 0 out of the division.
    position = index - (mod == 0 ? 0 : index / mod);
  }
  int run = 0;
  if (colorDataPerLevelsCount > 0) {
    run = position / colorDataPerLevelsCount;
  } else if (!_reportedPerLevelsCount) {
    _reportedPerLevelsCount = true;
    engine::Log::Warning("ColorDataManager - ColorDataPerLevelsCount is " +
                             std::to_string(colorDataPerLevelsCount) + "; every level gets the first scheme",
                         this);
  }
  // A negative index (an index not yet restored) would otherwise fall before the list.
  int slot = run % count;
  // The remainder keeps the sign of `run`: run -1 with 3 schemes gives -1, which becomes slot 2.
  if (slot < 0) slot += count;
  return ColorDataSOList[static_cast<std::size_t>(slot)];
}

ENGINE_REGISTER_TYPE(ColorDataManager) {
  type.Base<engine::Asset>();
  type.Field("ColorDataSOForBonusLevel", &ColorDataManager::ColorDataSOForBonusLevel);
  type.Field("ColorDataSOList", &ColorDataManager::ColorDataSOList);
}
