// The player level view.
#include "interface/progression/ExperienceLevelView.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "interface/views/MissingService.h"

// Mirrors the level controller on two number labels and a bar. Start subscribes to both controller
// events and then draws the current state through the same handler the level event uses, so the
// first picture and later updates share one path. OnDestroy takes both subscriptions back.
void ExperienceLevelView::Start() {
  if (!Controller) {
    MissingService::Report(this, "ExperienceLevelController", "the level view");
    return;
  }
  Controller->OnCurrentLevelChanged.AddListener(this, &ExperienceLevelView::OnCurrentLevelChanged);
  Controller->OnCurrentExperienceChanged.AddListener(this, &ExperienceLevelView::OnCurrentExperienceChanged);
  OnCurrentLevelChanged(Controller->CurrentLevelIndex(), Controller->CurrentExperienceFactor());
}

void ExperienceLevelView::OnDestroy() {
  // The controller may be unset or already gone, and then there is nothing to unsubscribe from.
  if (!Controller) return;
  Controller->OnCurrentLevelChanged.RemoveListener(this, &ExperienceLevelView::OnCurrentLevelChanged);
  Controller->OnCurrentExperienceChanged.RemoveListener(this,
                                                        &ExperienceLevelView::OnCurrentExperienceChanged);
}

void ExperienceLevelView::OnCurrentLevelChanged(int levelIndex, float experience) {
  // Index 0 shows as 1, with 2 as the next level. The sum is made in long long because adding to
  // the largest int would overflow.
  if (TextCurrentLevel) TextCurrentLevel->set_text(std::to_string(static_cast<long long>(levelIndex) + 1));
  if (TextNextLevel) TextNextLevel->set_text(std::to_string(static_cast<long long>(levelIndex) + 2));
  if (Slider) Slider->set_value(experience);
}

void ExperienceLevelView::OnCurrentExperienceChanged(float experience) {
  if (Slider) Slider->set_value(experience);
}

ENGINE_REGISTER_TYPE(ExperienceLevelView) {
  using C = ExperienceLevelView;
  type.Base<engine::Behaviour>();
  type.Field("Controller", &C::Controller);
  type.Field("TextCurrentLevel", &C::TextCurrentLevel);
  type.Field("TextNextLevel", &C::TextNextLevel);
  type.Field("Slider", &C::Slider);
  type.Method("OnCurrentExperienceChanged", &C::OnCurrentExperienceChanged);
}
