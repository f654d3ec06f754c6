// The persistent player level: points are added, each full requirement raises the level and the
// surplus carries over; both numbers are saved.
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/ExperienceLevelDataManagerSOBase.h"

/// Holds and saves the player level and the points within it. One per scene, never created on demand.
class ExperienceLevelController : public engine::Behaviour {
 public:
  /// Preferences key of the points within the current level (int).
  static inline const std::string PPKEY_EXPERIENCE = "ExperienceLevel_Experience";
  /// Preferences key of the 0-based player level (int).
  static inline const std::string PPKEY_LEVEL = "ExperienceLevel_Level";

  /// (new level index, factor of the new level) at each level-up, inside `AddExperience`.
  SafeEvent<int, float> OnCurrentLevelChanged;
  /// Factor in [0, 1) after each add, inside `AddExperience`.
  SafeEvent<float> OnCurrentExperienceChanged;
  /// Requirement per level.
  engine::Ref<ExperienceLevelDataManagerSOBase> DataManager;

  /// The cached controller while it lives, else the first one found in the scene (empty when none).
  static engine::Ref<ExperienceLevelController> Instance();

  /// Plain access; setting neither saves nor notifies.
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  void set_CurrentLevelIndex(int value) { _currentLevelIndex = value; }
  int CurrentExperience() const { return _currentExperience; }
  void set_CurrentExperience(int value) { _currentExperience = value; }
  /// The requirement of the level before the current one (0 at level 0).
  int CurrentLevelExperienceStart() const;
  /// The requirement of the current level.
  int CurrentLevelExperienceEnd() const;
  /// Points / requirement of the current level; 0 while the requirement is not positive.
  float CurrentExperienceFactor() const;

  /// Adds points (negative ones too; the sum saturates at the 32-bit limits), levels up while the
  /// requirement is met, and writes the points at once (flushed only at a level-up).
  void AddExperience(int experience);
  /// Writes the points and then the level, then flushes.
  void SaveData();
  /// Reads both numbers (default 0; a negative level reads as 0 with a warning); no event.
  void LoadData();
  /// Both numbers to 0, saved and read back; no event.
  void ResetSavedData();

  void Awake() override;

 private:
  int RequirementOf(int level) const;
  /// Requirement of the current level, or 0 (with one error per controller) when it cannot be met.
  int UsableEnd();

  int _currentLevelIndex = 0;
  int _currentExperience = 0;
  bool _reportedBadRequirement = false;
};
