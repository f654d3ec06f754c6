// The painting runner's hints and their saved flags.
#include "shipped/painting_runner/PelorinTutorialController.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "shipped/painting_runner/PelorinLogicController.h"

namespace {
// A hint object that is unset or already destroyed is skipped, so either hint may be absent.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

engine::Ref<PelorinTutorialController> PelorinTutorialController::Instance() {
  return SceneSingleton<PelorinTutorialController>::Find();
}

void PelorinTutorialController::Awake() {
  // The flags are read before the win listener is added, so a win is judged against the saved
  // progress.
  Load();
  // Never removed: the listener dies with this component and the event then skips it.
  if (auto gm = GameplayManager::Instance())
    gm->OnGameWon.AddListener(this, &PelorinTutorialController::OnGameWon);
}

// Puts both hints into their starting state for the level: swipe shown if still needed, tap hidden
// until ShowTapTutorial.
void PelorinTutorialController::Setup() {
  SetShown(TutorialGestures, ShouldPlayTutorial());
  SetShown(TutorialGesturesTap, false);
  // With the option off, no touch event hides a hint; the swipe hint then stays until Unsetup or a
  // direct call to HideGesture.
  if (!HideOnFirstTouch) return;
  if (auto logic = PelorinLogicController::Instance()) {
    // Hiding an already hidden hint changes nothing, so it does not matter that the first move can
    // reach HideGesture through both events.
    logic->OnFirstTouch.AddListener(this, &PelorinTutorialController::HideGesture);
    // The scene's first move raises OnFirstTouch once; every later level hides its hint at its own first
    // move.
    logic->OnLevelFirstTouch.AddListener(this, &PelorinTutorialController::HideGesture);
    logic->OnFirstTouchEnd.AddListener(this, &PelorinTutorialController::HideGestureTap);
  }
}

// Leaves the tap hint alone; the next Setup hides that one.
void PelorinTutorialController::Unsetup(bool) { SetShown(TutorialGestures, false); }

void PelorinTutorialController::ShowTapTutorial() {
  SetShown(TutorialGesturesTap, UseTutorial && !DidPlayTutorialTap);
}

void PelorinTutorialController::HideGesture() { SetShown(TutorialGestures, false); }

void PelorinTutorialController::HideGestureTap() { SetShown(TutorialGesturesTap, false); }

// The two flags are earned separately. A win on level 0 finishes the swipe hint, but the tap flag
// stays false because SetDidPlayTutorialTap refuses it there; a win on level 1 then sets it.
void PelorinTutorialController::OnGameWon(int) {
  if (!DidPlayTutorial) {
    DidPlayTutorial = true;
    Save();
  }
  if (!DidPlayTutorialTap) SetDidPlayTutorialTap(true);
}

void PelorinTutorialController::SetDidPlayTutorial(bool value) {
  DidPlayTutorial = value;
  Save();
}

void PelorinTutorialController::SetDidPlayTutorialTap(bool value) {
  int level = 0;
  if (auto lm = LevelManager::Instance()) level = lm->CurrentLevelIndex();
  // A missing level manager counts as level 0, so true is not accepted then either. Passing false
  // clears the flag on whatever level is current.
  DidPlayTutorialTap = value && level > 0;
  SaveTap();
}

void PelorinTutorialController::Load() {
  DidPlayTutorial = engine::Prefs::GetInt(PPKey_DidPlayTutorial, 0) == 1;
  DidPlayTutorialTap = engine::Prefs::GetInt(PPKey_DidPlayTutorialTap, 0) == 1;
}

// Writes both flags, so changing only the swipe flag also stores the tap flag's present value.
void PelorinTutorialController::Save() {
  engine::Prefs::SetInt(PPKey_DidPlayTutorial, DidPlayTutorial ? 1 : 0);
  engine::Prefs::SetInt(PPKey_DidPlayTutorialTap, DidPlayTutorialTap ? 1 : 0);
}

void PelorinTutorialController::SaveTap() {
  engine::Prefs::SetInt(PPKey_DidPlayTutorialTap, DidPlayTutorialTap ? 1 : 0);
}

void PelorinTutorialController::ClearSave() {
  DidPlayTutorial = false;
  // This first save still writes the old tap flag; the call below then clears it and writes it
  // again, so both end up stored as 0.
  Save();
  SetDidPlayTutorialTap(false);
}

ENGINE_REGISTER_TYPE(PelorinTutorialController) {
  using C = PelorinTutorialController;
  // The two progress flags are not registered as fields, since they are kept in Prefs and read
  // back by Load.
  type.Base<GameplayBehaviourBase>();
  type.Field("TutorialGestures", &C::TutorialGestures);
  type.Field("TutorialGesturesTap", &C::TutorialGesturesTap);
  type.Field("UseTutorial", &C::UseTutorial);
  type.Field("HideOnFirstTouch", &C::HideOnFirstTouch);
  type.Method("ShowTapTutorial", &C::ShowTapTutorial);
  type.Method("HideGesture", &C::HideGesture);
  type.Method("HideGestureTap", &C::HideGestureTap);
  type.Method("SetDidPlayTutorial", &C::SetDidPlayTutorial);
  type.Method("SetDidPlayTutorialTap", &C::SetDidPlayTutorialTap);
  type.Method("Load", &C::Load);
  type.Method("Save", &C::Save);
  type.Method("ClearSave", &C::ClearSave);
}
