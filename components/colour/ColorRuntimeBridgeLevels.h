// The bridge from the level index to the colour scheme: chooses the scheme of the current
// level when the scene starts and every time the level index changes.
#pragma once

#include "core/levels/LevelManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// One per scene. Reads the scheme list of `ColorRuntimeManager` and the level index of
/// `LevelManager`.
class ColorRuntimeBridgeLevels : public engine::Behaviour {
 public:
  /// The bridge works; when false it only reports itself at start.
  bool UsedInRuntime = true;
  /// Choose the scheme when the component starts.
  bool SetupColorDataInStart = true;
  /// Number of consecutive ordinary levels that share one scheme (1 or more; 0 or less gives
  /// every level the first scheme, with a warning).
  int ColorDataPerLevelsCount = 5;
  /// Bonus levels get the bonus scheme and are left out of the counting.
  bool UseBonusLevelColoring = false;

  /// The cached bridge while it lives, else the first one found in the loaded scenes (then cached).
  static engine::Ref<ColorRuntimeBridgeLevels> Instance();

  /// Puts the scheme of the current level index onto the scene (always as an ordinary level,
  /// also when the current level is a bonus level). Does nothing unless `UsedInRuntime`.
  void SetupColorByLevel();
  /// Puts the scheme of `level` onto the scene, with the level manager's bonus test for the
  /// current level; runs inside the level manager's index change.
  void OnCurrentLevelNumberChangedListener(int level);

  /// Reports an unused bridge, or subscribes to the index change and, with
  /// `SetupColorDataInStart`, chooses the first scheme.
  void Start() override;
  /// Leaves the index change (not while quitting).
  void OnDestroy() override;
  /// Marks the quit, so teardown does not touch the level manager.
  void OnApplicationQuit() override { _isQuitting = true; }

 private:
  void PutScheme(int level, bool isBonusLevel);
  bool _isQuitting = false;
  engine::Ref<LevelManager> _subscribedLevels;
};
