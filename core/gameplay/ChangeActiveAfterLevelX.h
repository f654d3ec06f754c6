// A plain scene component that shows or hides an object by a level-index threshold.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// `Go` is shown when (index < `LevelIndexThreshold`) equals `VisibleBeforeLevelIndex`, hidden
/// otherwise; applied each time the component is enabled and at every index change (followed
/// from its start on, for its whole life). With the defaults `Go` shows for levels 0 and 1.
class ChangeActiveAfterLevelX : public engine::Behaviour {
 public:
  /// Visible below the threshold (true) or from it on (false).
  bool VisibleBeforeLevelIndex = true;
  /// The first level index of the other side, 0-based.
  int LevelIndexThreshold = 2;
  /// The object switched.
  engine::Ref<engine::GameObject> Go;

  /// Starts following the level manager's index changes.
  void Start() override;
  /// Applies the current index.
  void OnEnable() override;

 private:
  void ApplyLevelIndex(int levelIndex);
};
