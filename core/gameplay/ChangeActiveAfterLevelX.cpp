// The level-threshold object switch.
#include "core/gameplay/ChangeActiveAfterLevelX.h"

#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"

// Switches Go by comparing the level index with a threshold. Start only subscribes to later
// changes, so OnEnable applies the current index itself, and both paths end in ApplyLevelIndex.
void ChangeActiveAfterLevelX::Start() {
  LevelManager::Instance()->OnCurrentLevelIndexChanged.AddListener(this,
                                                                   &ChangeActiveAfterLevelX::ApplyLevelIndex);
}

void ChangeActiveAfterLevelX::OnEnable() { ApplyLevelIndex(LevelManager::Instance()->CurrentLevelIndex()); }

void ChangeActiveAfterLevelX::ApplyLevelIndex(int levelIndex) {
  // With threshold 2 and true, index 1 gives true == true and shows; index 2 gives false == true
  // and hides.
  if (Go) Go->SetActive((levelIndex < LevelIndexThreshold) == VisibleBeforeLevelIndex);
}

ENGINE_REGISTER_TYPE(ChangeActiveAfterLevelX) {
  type.Base<engine::Behaviour>();
  type.Field("VisibleBeforeLevelIndex", &ChangeActiveAfterLevelX::VisibleBeforeLevelIndex);
  type.Field("LevelIndexThreshold", &ChangeActiveAfterLevelX::LevelIndexThreshold);
  type.Field("Go", &ChangeActiveAfterLevelX::Go);
}
