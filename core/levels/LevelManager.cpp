// The level index: restore, assignment with the record pick, the index step and the bonus test.
#include "core/levels/LevelManager.h"

#include "core/base/SceneSingleton.h"
#include "core/base/TypeNames.h"
#include "core/gameplay/GameLogic.h"
#include "core/levels/TutorialManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"

// Holds the current level index and keeps the saved value, the level record and the listeners in
// step with it. Restoring, stepping and resetting all go through set_CurrentLevelIndex, which
// saves the index, picks a record from the list or the generator and then raises the event.
// SetNewCurrentLevelIndex chooses the next index, with the tutorial ahead of the override and the
// override ahead of the win or loss rule. Initialize has to run before the first step, because the
// index is -1 until then.
engine::Ref<LevelManager> LevelManager::Instance() { return SceneSingleton<LevelManager>::Find(); }

void LevelManager::Initialize() {
  int saved = engine::Prefs::GetInt(PPKey_CurrentLevel, 0);
  if (saved < 0) {
    // A corrupt or edited save would otherwise index outside the level list.
    engine::Log::Warning(
        std::string(PPKey_CurrentLevel) + " holds " + std::to_string(saved) + "; starting at level index 0",
        this);
    saved = 0;
  }
  // Goes through the setter so the record is picked and listeners hear of the restored index; it
  // also writes the corrected 0 back to the preferences.
  set_CurrentLevelIndex(saved);
}

void LevelManager::set_CurrentLevelIndex(int value) {
  _currentLevelIndex = value;
  SaveLevelIndex(value);
  // DataThenGenerator without a list goes to the generator. The null test must stay ahead of the
  // size test, which dereferences the list.
  const bool fromList = LevelSourceType == ::LevelSourceType::LoopData ||
                        (LevelSourceType == ::LevelSourceType::DataThenGenerator && LevelDataManager &&
                         value < static_cast<int>(LevelDataManager->LevelData.size()));
  if (fromList) {
    engine::Log::Info("2", this);
    if (LevelDataManager) {
      CurrentLevelData = LevelDataManager->GetLevelDataForIndex(value, LevelDataSOSource);
    } else {
      engine::Log::Error("LevelManager.LevelDataManager is not set; no level record", this);
      CurrentLevelData = nullptr;
      LevelDataSOSource = nullptr;
    }
  } else {
    // A generated record has no asset, so the source of the previous level is dropped.
    LevelDataSOSource = nullptr;
    if (LevelGenerator) {
      CurrentLevelData = LevelGenerator->GenerateLevel(value);
    } else {
      engine::Log::Error("LevelManager.LevelGenerator is not set; no level record", this);
      CurrentLevelData = nullptr;
    }
  }
  engine::Log::Info("1111111111", this);
  if (CurrentLevelData) engine::Log::Info(TypeNames::OfRecord(CurrentLevelData.get()), this);
  // Raised last so that listeners find the saved index, the record and its source already updated.
  // It is raised for an unchanged index and for a null record too.
  OnCurrentLevelIndexChanged.Invoke(_currentLevelIndex);
}

void LevelManager::SetNewCurrentLevelIndex(bool isNextLevel) {
  if (engine::Ref<TutorialManager> tutorial = TutorialManager::Instance()) {
    // Read before IsPlayingTutorial is overwritten below; it tells a tutorial that has just ended
    // from ordinary play of level 0.
    const bool tutorialWasPlayed = tutorial->IsPlayingTutorial && _currentLevelIndex == 0;
    // Holds until the tutorial is won, so a lost tutorial brings level 0 back whatever isNextLevel
    // says.
    if (tutorial->ShouldPlayTutorial()) {
      tutorial->IsPlayingTutorial = true;
      set_CurrentLevelIndex(0);
      return;
    }
    tutorial->IsPlayingTutorial = false;
    if (tutorialWasPlayed) {
      // The level just won was the tutorial: level 0 is played once more as an ordinary level.
      set_CurrentLevelIndex(0);
      return;
    }
  }
  // Reached only once the tutorial rules are done, so a pending override survives the tutorial
  // steps and takes effect later.
  if (OverrideNextLevelIndex >= 0) {
    set_CurrentLevelIndex(OverrideNextLevelIndex);
    OverrideNextLevelIndex = -1;
    return;
  }
  if (isNextLevel) {
    set_CurrentLevelIndex(_currentLevelIndex + 1);
  } else if (RestartLevelOnLose) {
    // Assigning the same index is not idle: the record is picked again, so a text level is parsed
    // afresh or a generator is asked again.
    set_CurrentLevelIndex(_currentLevelIndex);
  } else {
    set_CurrentLevelIndex(0);
  }
}

bool LevelManager::IsBonusLevel() { return IsIndexBonusLevel(_currentLevelIndex); }

bool LevelManager::IsIndexBonusLevel(int levelIndex) {
  if (!UseBonusLevels) return false;
  if (BonusLevelMod == 0) {
    // The flag limits the error to once per component, since this may be asked often. It is not
    // reset when BonusLevelMod changes.
    if (!_reportedBadBonusMod) {
      engine::Log::Error("LevelManager.BonusLevelMod is 0; no level is a bonus level", this);
      _reportedBadBonusMod = true;
    }
    return false;
  }
  // The index is 0-based, hence the + 1: with a modulus of 5, indices 4 and 9 are bonus levels. A
  // negative modulus gives the same answers as its absolute value.
  return (levelIndex + 1) % BonusLevelMod == 0;
}

void LevelManager::SaveLevelIndex(int levelIndex) { engine::Prefs::SetInt(PPKey_CurrentLevel, levelIndex); }

void LevelManager::ResetCurrentLevelIndexTo0() {
  set_CurrentLevelIndex(0);
  // Outside play the index, save and record are still reset, but there is no state machine to
  // move.
  if (!engine::Application::isPlaying()) return;
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  if (!logic || !logic->CurrentState) return;
  const engine::Ref<State> current = logic->CurrentState;
  if (current.Is<GameStateMenu>()) {
    logic->ChangeState<GameStateSetup>();
  } else if (current.Is<GameStatePaused>() || current.Is<GameStateGameplay>() ||
             current.Is<GameStateGameOver>()) {
    logic->ChangeState<GameStatePostOver>();
  } else if (current.Is<GameStateLevelWon>()) {
    // A won level passes through the menu state before set-up. States not named in this chain,
    // such as post-over, are left alone.
    logic->ChangeState<GameStateMenu>();
    logic->ChangeState<GameStateSetup>();
  }
}

ENGINE_REGISTER_TYPE(LevelManager) {
  type.Base<engine::Behaviour>();
  type.Field("LevelSourceType", &LevelManager::LevelSourceType);
  type.Field("LevelDataManager", &LevelManager::LevelDataManager);
  type.Field("LevelGenerator", &LevelManager::LevelGenerator);
  type.Field("RestartLevelOnLose", &LevelManager::RestartLevelOnLose);
  type.Field("MaxLevelIndexToPreventGameOver", &LevelManager::MaxLevelIndexToPreventGameOver);
  type.Field("UseBonusLevels", &LevelManager::UseBonusLevels);
  type.Field("BonusLevelMod", &LevelManager::BonusLevelMod);
  type.Property("CurrentLevelIndex", &LevelManager::CurrentLevelIndex, &LevelManager::set_CurrentLevelIndex);
  type.Method("ResetCurrentLevelIndexTo0", &LevelManager::ResetCurrentLevelIndexTo0);
}

namespace {
[[maybe_unused]] const bool kSourceNames = [] {
  engine::EnumRegistry::Add("LevelSourceType", "LoopData", 0);
  engine::EnumRegistry::Add("LevelSourceType", "DataThenGenerator", 1);
  engine::EnumRegistry::Add("LevelSourceType", "Generator", 2);
  return true;
}();
}  // namespace
