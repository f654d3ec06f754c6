// A gameplay behaviour that shows one object of a list per level, cycling every few levels.
#pragma once

#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// At each set-up shows object (level index ÷ `EachLevelCount`) mod count of `GameObjectList`
/// and hides the others, and hides `MenuEnabledGameObject`; at unsetup hides the shown object
/// and shows the menu object again. With 3 objects and `EachLevelCount` 2: levels 0–1 show
/// object 0, 2–3 object 1, 4–5 object 2, 6 object 0 again.
class LevelBasedEnableObject : public GameplayBehaviourBase {
 public:
  /// Levels per object, 1 or more (a smaller value is refused with an error and read as 1).
  int EachLevelCount = 1;
  /// Shown outside the level (optional).
  engine::Ref<engine::GameObject> MenuEnabledGameObject;
  /// The objects cycled through.
  std::vector<engine::Ref<engine::GameObject>> GameObjectList;

  /// Hides the menu object and shows the current level's object.
  void Setup() override;
  /// Hides the object the last set-up showed and shows the menu object.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  engine::Ref<engine::GameObject> _enabledObject;
};
