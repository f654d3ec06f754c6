// The tutorial flag: persistence and the won-tutorial listener.
#include "core/levels/TutorialManager.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps the "tutorial won" flag in step with the preferences. Awake loads it and subscribes to the
// win event, and a win during tutorial play sets and saves it. The level manager sets
// IsPlayingTutorial and reads ShouldPlayTutorial at each index step.
engine::Ref<TutorialManager> TutorialManager::Instance() { return SceneSingleton<TutorialManager>::Find(); }

void TutorialManager::SetDidPlayTutorial(bool value) {
  DidPlayTutorial = value;
  Save();
}

void TutorialManager::ClearSave() {
  DidPlayTutorial = false;
  Save();
}

void TutorialManager::Save() { engine::Prefs::SetInt(PPKey_DidPlayTutorial, DidPlayTutorial ? 1 : 0); }

void TutorialManager::Load() { DidPlayTutorial = engine::Prefs::GetInt(PPKey_DidPlayTutorial, 0) == 1; }

void TutorialManager::Awake() {
  Load();
  // Never removed: the listener dies with this component and the event then skips it.
  GameplayManager::Instance()->OnGameWon.AddListener(this, &TutorialManager::OnGameWon);
}

void TutorialManager::OnGameWon(int) {
  // Ordinary wins leave the flag alone. IsPlayingTutorial stays true on a tutorial win, because
  // the next index step needs it to replay level 0.
  if (!IsPlayingTutorial) return;
  DidPlayTutorial = true;
  Save();
}

ENGINE_REGISTER_TYPE(TutorialManager) {
  type.Base<engine::Behaviour>();
  type.Field("UseTutorial", &TutorialManager::UseTutorial);
  type.Method("SetDidPlayTutorial", &TutorialManager::SetDidPlayTutorial);
  type.Method("ClearSave", &TutorialManager::ClearSave);
  type.Method("Save", &TutorialManager::Save);
  type.Method("Load", &TutorialManager::Load);
}
