// The player level on screen: current and next level numbers and the bar of points.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/ExperienceLevelController.h"

namespace engine {
class RichText;
class Slider;
}  // namespace engine

/// Follows an `ExperienceLevelController`; draws the loaded level once when it starts.
class ExperienceLevelView : public engine::Behaviour {
 public:
  /// The controller followed.
  engine::Ref<ExperienceLevelController> Controller;
  /// Level index + 1.
  engine::Ref<engine::RichText> TextCurrentLevel;
  /// Level index + 2.
  engine::Ref<engine::RichText> TextNextLevel;
  /// The factor, range 0 to 1.
  engine::Ref<engine::Slider> Slider;

  void Start() override;
  void OnDestroy() override;
  /// Redraws both numbers and the bar (`experience` is the factor).
  void OnCurrentLevelChanged(int levelIndex, float experience);
  /// Redraws the bar.
  void OnCurrentExperienceChanged(float experience);
};
