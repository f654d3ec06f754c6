// The player level: adding points, levelling up, saving and loading.
#include "interface/progression/ExperienceLevelController.h"

#include <limits>

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/SaturatingSum.h"

// Keeps a level index and the points gathered within that level, and moves both through
// AddExperience. Awake loads them from the preferences; each add then compares the points with the
// requirement from DataManager, subtracts it for every level gained, saves, and raises the events.
// Points are relative to the current level, not a lifetime total, and the factor and the level-up
// loop both depend on that.
engine::Ref<ExperienceLevelController> ExperienceLevelController::Instance() {
  return SceneSingleton<ExperienceLevelController>::Find();
}

void ExperienceLevelController::Awake() { LoadData(); }

int ExperienceLevelController::RequirementOf(int level) const {
  return DataManager ? DataManager->GetExperienceRequiredToReachLevel(level) : 0;
}

// At level 0 this asks for level -1, which the list form answers with 0.
int ExperienceLevelController::CurrentLevelExperienceStart() const {
  return RequirementOf(_currentLevelIndex - 1);
}
int ExperienceLevelController::CurrentLevelExperienceEnd() const { return RequirementOf(_currentLevelIndex); }

float ExperienceLevelController::CurrentExperienceFactor() const {
  const int end = CurrentLevelExperienceEnd();
  if (end <= 0) return 0.0f;
  return static_cast<float>(_currentExperience) / static_cast<float>(end);
}

// The result 0 doubles as the stop signal for the loop in AddExperience. A missing DataManager
// ends here too, since RequirementOf then gives 0; points still accumulate while the level stays.
int ExperienceLevelController::UsableEnd() {
  const int end = CurrentLevelExperienceEnd();
  if (end > 0) return end;
  // A requirement of 0 or less would level up for ever (or divide by zero): levelling stops here.
  if (!_reportedBadRequirement) {
    _reportedBadRequirement = true;
    engine::Log::Error("ExperienceLevelController - the requirement of level " +
                           std::to_string(_currentLevelIndex) + " is not positive (" + std::to_string(end) +
                           "); the level stays",
                       this);
  }
  return 0;
}

// With requirements 10 and 20, the last one repeating, 8 points at level 0 plus 25 make 33: minus
// 10 leaves 23 at level 1, minus 20 leaves 3 at level 2, and 3 / 20 gives the final factor 0.15.
void ExperienceLevelController::AddExperience(int experience) {
  _currentExperience = SaturatingSum(_currentExperience, experience);
  bool levelledUp = false;
  for (int end = UsableEnd(); end > 0 && _currentExperience >= end; end = UsableEnd()) {
    _currentExperience -= end;
    // Incrementing the largest int would overflow, so the level stays there.
    if (_currentLevelIndex == std::numeric_limits<int>::max()) break;
    ++_currentLevelIndex;
    levelledUp = true;
    // Saved before the event, so listeners run with the new level already stored.
    SaveData();
    OnCurrentLevelChanged.Invoke(_currentLevelIndex, CurrentExperienceFactor());
  }
  // Points gained without a level-up are written too, so a relaunch keeps them; the store is
  // saved to disk at the next pause or quit.
  if (!levelledUp) engine::Prefs::SetInt(PPKEY_EXPERIENCE, _currentExperience);
  OnCurrentExperienceChanged.Invoke(CurrentExperienceFactor());
}

void ExperienceLevelController::SaveData() {
  engine::Prefs::SetInt(PPKEY_EXPERIENCE, _currentExperience);
  engine::Prefs::SetInt(PPKEY_LEVEL, _currentLevelIndex);
  engine::Prefs::Save();
}

void ExperienceLevelController::LoadData() {
  _currentExperience = engine::Prefs::GetInt(PPKEY_EXPERIENCE, 0);
  _currentLevelIndex = engine::Prefs::GetInt(PPKEY_LEVEL, 0);
  // Only the value in memory is replaced; the stored one stays until the next SaveData.
  if (_currentLevelIndex < 0) {
    engine::Log::Warning("ExperienceLevelController - saved level " + std::to_string(_currentLevelIndex) +
                             " is negative; level 0 is used",
                         this);
    _currentLevelIndex = 0;
  }
}

void ExperienceLevelController::ResetSavedData() {
  _currentLevelIndex = 0;
  _currentExperience = 0;
  SaveData();
  LoadData();
}

ENGINE_REGISTER_TYPE(ExperienceLevelController) {
  using C = ExperienceLevelController;
  type.Base<engine::Behaviour>();
  type.Field("DataManager", &C::DataManager);
  type.Property("CurrentLevelIndex", &C::CurrentLevelIndex, &C::set_CurrentLevelIndex);
  type.Property("CurrentExperience", &C::CurrentExperience, &C::set_CurrentExperience);
  type.Method("AddExperience", &C::AddExperience);
  type.Method("SaveData", &C::SaveData);
  type.Method("LoadData", &C::LoadData);
  type.Method("ResetSavedData", &C::ResetSavedData);
}
