// The persisted tutorial flag that makes the first set-ups play level 0 as the tutorial.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Scene singleton of the tutorial flag. Found by search (it does not register itself); its
/// presence in the scene is what lets the level manager apply the tutorial rule.
class TutorialManager : public engine::Behaviour {
 public:
  /// Preferences key of the flag (int; only 1 means played).
  static constexpr const char* PPKey_DidPlayTutorial = "PPKey_DidPlayTutorial";

  /// The game has a tutorial level.
  bool UseTutorial = true;
  /// The current level is being played as the tutorial.
  bool IsPlayingTutorial = false;
  /// The tutorial was won once (persisted).
  bool DidPlayTutorial = false;

  /// The cached instance while it lives, else the first one found in the loaded scenes.
  static engine::Ref<TutorialManager> Instance();

  /// `UseTutorial` and not `DidPlayTutorial`.
  bool ShouldPlayTutorial() const { return UseTutorial && !DidPlayTutorial; }
  /// Sets `DidPlayTutorial` and saves (editor and developer action).
  void SetDidPlayTutorial(bool value);
  /// Sets `DidPlayTutorial` false and saves (editor and developer action).
  void ClearSave();
  /// Writes `DidPlayTutorial` as 1 or 0.
  void Save();
  /// Reads `DidPlayTutorial` (played only when the stored value is 1).
  void Load();

  /// Loads the flag and listens to the gameplay manager's `OnGameWon`.
  void Awake() override;

 private:
  void OnGameWon(int levelIndex);
};
