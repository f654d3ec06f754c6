// The painting runner's level label.
#include "shipped/painting_runner/PelorinLevelLabel.h"

#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

// Subscribes to level changes and then writes the current level at once, since the event reports
// just later changes. OnDestroy undoes the subscription, so the manager does not call a destroyed
// label.
void PelorinLevelLabel::Start() {
  if (engine::Ref<LevelManager> levels = LevelManager::Instance()) {
    levels->OnCurrentLevelIndexChanged.AddListener(this, &PelorinLevelLabel::OnLevelChanged);
    OnLevelChanged(levels->CurrentLevelIndex());
  }
}

void PelorinLevelLabel::OnDestroy() {
  if (engine::Ref<LevelManager> levels = LevelManager::Instance())
    levels->OnCurrentLevelIndexChanged.RemoveListener(this, &PelorinLevelLabel::OnLevelChanged);
}

void PelorinLevelLabel::OnLevelChanged(int index) {
  // The index is zero-based: index 0 with the default prefix shows "Level 1".
  if (Label) Label->set_text(Prefix + std::to_string(index + 1));
}

ENGINE_REGISTER_TYPE(PelorinLevelLabel) {
  type.Base<engine::Behaviour>();
  type.Field("Label", &PelorinLevelLabel::Label);
  type.Field("Prefix", &PelorinLevelLabel::Prefix);
  type.Method("OnLevelChanged", &PelorinLevelLabel::OnLevelChanged);
}
