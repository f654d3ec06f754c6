// Unlockable content records and the level republisher.
#include "interface/progression/LevelUnlockContentController.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "interface/views/MissingService.h"

// Finds unlockable records by ID and passes player level changes on to whatever listens for
// content. The controller subscribes in Start, forwards each level event as
// OnExperienceLevelChanged, and unsubscribes in OnDestroy. Whether a record is unlocked is not
// decided here; listeners receive just the level index.
engine::Ref<LevelUnlockContentDataSO> LevelUnlockContentDataManager::GetDataByID(
    const std::string& id) const {
  // Empty list entries are skipped, and when two records share an ID the earlier one wins.
  for (const auto& d : DataList)
    if (d && d->ID == id) return d;
  return {};
}

void LevelUnlockContentController::Start() {
  if (!ExperienceLevelController) {
    MissingService::Report(this, "ExperienceLevelController", "the unlock announcement");
    return;
  }
  ExperienceLevelController->OnCurrentLevelChanged.AddListener(
      this, &LevelUnlockContentController::OnCurrentLevelChanged);
  // Sends the present level through the normal handler, so listeners attached by now need not wait
  // for a level-up.
  OnCurrentLevelChanged(ExperienceLevelController->CurrentLevelIndex(),
                        ExperienceLevelController->CurrentExperienceFactor());
}

void LevelUnlockContentController::OnDestroy() {
  if (ExperienceLevelController)
    ExperienceLevelController->OnCurrentLevelChanged.RemoveListener(
        this, &LevelUnlockContentController::OnCurrentLevelChanged);
}

// The factor is dropped; the parameter exists to match the signature of the controller's event.
void LevelUnlockContentController::OnCurrentLevelChanged(int levelIndex, float) {
  OnExperienceLevelChanged.Invoke(levelIndex);
}

ENGINE_REGISTER_TYPE(LevelUnlockContentDataSO) {
  type.Base<engine::Asset>();
  type.Field("ID", &LevelUnlockContentDataSO::ID);
  type.Field("LevelRequirement", &LevelUnlockContentDataSO::LevelRequirement);
}
ENGINE_REGISTER_TYPE(LevelUnlockContentDataSOPrefab) {
  type.Base<LevelUnlockContentDataSO>();
  type.Field("Icon", &LevelUnlockContentDataSOPrefab::Icon);
  type.Field("Prefab", &LevelUnlockContentDataSOPrefab::Prefab);
}
ENGINE_REGISTER_TYPE(LevelUnlockContentDataManager) {
  type.Base<engine::Asset>();
  type.Field("DataList", &LevelUnlockContentDataManager::DataList);
}
ENGINE_REGISTER_TYPE(LevelUnlockContentController) {
  using C = LevelUnlockContentController;
  type.Base<engine::Behaviour>();
  type.Field("ExperienceLevelController", &C::ExperienceLevelController);
  type.Field("Data", &C::Data);
}
