// Content that unlocks at player levels: its data records and the controller that republishes
// level changes for it.
#pragma once

#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/data/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/ExperienceLevelController.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

/// One unlockable piece of content.
class LevelUnlockContentDataSO : public engine::Asset {
 public:
  /// Looked up exactly by `LevelUnlockContentDataManager::GetDataByID`.
  std::string ID;
  /// Player level index from which the content is available.
  int LevelRequirement = 0;
};

/// Unlockable content with an icon and a template.
class LevelUnlockContentDataSOPrefab : public LevelUnlockContentDataSO {
 public:
  engine::Ref<engine::Sprite> Icon;
  engine::Ref<engine::GameObject> Prefab;
};

/// The list of unlockable content.
class LevelUnlockContentDataManager : public engine::Asset {
 public:
  std::vector<engine::Ref<LevelUnlockContentDataSO>> DataList;
  /// The first record whose ID equals `id`, or empty.
  engine::Ref<LevelUnlockContentDataSO> GetDataByID(const std::string& id) const;
};

/// Republishes the player level for content that reacts to it; announces the loaded level once at start.
class LevelUnlockContentController : public engine::Behaviour {
 public:
  engine::Ref<::ExperienceLevelController> ExperienceLevelController;
  engine::Ref<LevelUnlockContentDataManager> Data;
  /// The new player level index, inside the controller's level event (and once at start).
  SafeEvent<int> OnExperienceLevelChanged;

  void Start() override;
  void OnDestroy() override;
  /// Raises `OnExperienceLevelChanged(levelIndex)`.
  void OnCurrentLevelChanged(int levelIndex, float experienceFactor);
};
