// The persisted current level index, its step rules (won, lost, bonus, tutorial, override)
// and the level record that goes with it.
#pragma once

#include <memory>
#include <string>

#include "core/events/SafeEvent.h"
#include "core/levels/LevelDataBaseSO.h"
#include "core/levels/LevelDataManager.h"
#include "core/levels/LevelGeneratorBaseSO.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

/// Where level records come from.
enum class LevelSourceType {
  /// The level list, with its sampling past the end.
  LoopData = 0,
  /// The level list while the index is inside it, then the generator.
  DataThenGenerator = 1,
  /// The generator only.
  Generator = 2,
};
ENGINE_ENUM_NAME(LevelSourceType, "LevelSourceType")

/// Scene singleton of the level index. `GameLogic` restores the index when it wakes; the
/// gameplay manager steps it at each set-up; level builders and game controllers read
/// `CurrentLevelIndex()` and `CurrentLevelData` in their `Setup`.
class LevelManager : public engine::Behaviour {
 public:
  /// Preferences key of the index (int, default 0).
  static constexpr const char* PPKey_CurrentLevel = "PPKey_CurrentLevel";

  /// Where the records come from.
  ::LevelSourceType LevelSourceType = ::LevelSourceType::LoopData;
  /// The list of level assets.
  engine::Ref<::LevelDataManager> LevelDataManager;
  /// The generator for `Generator`, and past the list for `DataThenGenerator`.
  engine::Ref<LevelGeneratorBaseSO> LevelGenerator;
  /// A set-up that is not a next level replays the current index; when false it goes back to 0.
  bool RestartLevelOnLose = true;
  /// Levels with an index up to this value cannot be lost (−1: every level can be lost).
  int MaxLevelIndexToPreventGameOver = -1;
  /// Raised after every assignment of the index, with the new index; listeners run inside the
  /// set-up's state change and may read `CurrentLevelData`.
  SafeEvent<int> OnCurrentLevelIndexChanged;
  /// The record of the current level (the asset's own record); null when none could be chosen.
  std::shared_ptr<LevelDataBaseSerializable> CurrentLevelData;
  /// The asset that gave `CurrentLevelData`; empty when the generator gave it.
  engine::Ref<LevelDataBaseSO> LevelDataSOSource;
  /// When 0 or more, the next index step jumps there once (the tutorial still goes first).
  int OverrideNextLevelIndex = -1;
  /// Bonus levels on.
  bool UseBonusLevels = false;
  /// Every `BonusLevelMod`-th level is a bonus level; 0 is refused with an error (no bonus level).
  int BonusLevelMod = 5;

  /// The cached instance while it lives, else the first one found in the loaded scenes.
  static engine::Ref<LevelManager> Instance();

  /// Restores the index from "PPKey_CurrentLevel" (a saved value below 0 becomes 0 with a warning).
  void Initialize();
  /// The current level index, 0-based; −1 until `Initialize`.
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  /// Assigns the index: saves it, picks the record and raises `OnCurrentLevelIndexChanged`.
  void set_CurrentLevelIndex(int value);
  /// The index step of a set-up: tutorial, then override, then next / replay / back to 0.
  void SetNewCurrentLevelIndex(bool isNextLevel);
  /// True when the current level is a bonus level.
  bool IsBonusLevel();
  /// True when `levelIndex` is a bonus level.
  bool IsIndexBonusLevel(int levelIndex);
  /// True when the current level may be lost (index above `MaxLevelIndexToPreventGameOver`).
  bool CanLoseByLevelIndex() const { return MaxLevelIndexToPreventGameOver < _currentLevelIndex; }
  /// Writes `levelIndex` to "PPKey_CurrentLevel".
  void SaveLevelIndex(int levelIndex);
  /// Assigns 0 and, while playing, moves the game machine on so the level restarts (designer action).
  void ResetCurrentLevelIndexTo0();

 private:
  int _currentLevelIndex = -1;
  bool _reportedBadBonusMod = false;
};
