// The rewarded skip button's timing, wiggle, video request and saved watch time.
#include "shipped/publisher/GameplayRVPlacementManager.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/TutorialManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

using Intent = QuillfenKelpraAdsManager::VideoIntentType;

namespace {
// Offers a rewarded video through a button that appears after a delay and wiggles until it is
// hidden. Setup loads the saved watch time, wires the listeners and hides the button; the level's
// set-up then starts the waiting routine, which ends in Show. A click requests a video with the
// intent NoRings, and the completion event brings that intent back, so only this button's own
// videos save the time and hide it. Hide is the common way out, used by Setup, by a completed
// video and by any change to a state other than gameplay.
constexpr const char* kWaitShow = "WaitShowButtonCRT";
// Routines are started and stopped by these names, so Hide can end a wiggle begun by either Show
// or TestShake.
constexpr const char* kShake = "WaitAndShakeCRT";
}  // namespace

engine::Ref<GameplayRVPlacementManager> GameplayRVPlacementManager::Instance() {
  return SceneSingleton<GameplayRVPlacementManager>::Find();
}

// May be called again: the time is reloaded and the button hidden, but the wiring is done only the
// first time.
void GameplayRVPlacementManager::Setup() {
  if (UseSkipPeriod) {
    // The default is the 1970 date in the saved pattern, so a missing key goes through the same
    // parsing as a saved one.
    LastWatchedDateTimeString = engine::Prefs::GetString(PPKey_LastWatchedSkipTime, DateTime1970s());
    if (auto parsed = engine::DateTime::Parse(LastWatchedDateTimeString, SavedTimePattern)) {
      LastWatchDateTime = *parsed;
    } else {
      // Only this component writes the key; a foreign text counts as never watched.
      engine::Log::Warning(std::string("GameplayRVPlacementManager - saved \"") + PPKey_LastWatchedSkipTime +
                               "\" is not of the form " + SavedTimePattern + "; counted as never watched",
                           this);
      LastWatchDateTime = DateTime1970();
    }
  }
  // Wired once: a second click listener would ask for two videos per tap.
  if (!_wired) {
    _wired = true;
    if (engine::Button* b = SkipButton.get()) {
      engine::Ref<GameplayRVPlacementManager> self(this);
      _clickListener = b->onClick.AddListener([self] {
        if (self) self->OnSkipButtonClicked();
      });
    }
    // Both managers must exist by the first Setup, because _wired is already set and later calls
    // skip this block.
    if (engine::Ref<GameplayManager> gm = GameplayManager::Instance())
      gm->OnGameStateChanged.AddListener(this, &GameplayRVPlacementManager::OnGameStateChanged);
    if (engine::Ref<QuillfenKelpraAdsManager> ads = QuillfenKelpraAdsManager::Instance())
      ads->OnRewardVideoCompletedEvent.AddListener(
          this, &GameplayRVPlacementManager::OnRewardVideoCompletedEventListener);
  }
  Hide();
}

void GameplayRVPlacementManager::OnDestroy() {
  // The id stays 0 until Setup has added the listener, so a component that was never set up
  // removes nothing.
  if (engine::Button* b = SkipButton.get(); b && _clickListener) b->onClick.RemoveListener(_clickListener);
}

void GameplayRVPlacementManager::OnGameSetupBeforeCarving() {
  engine::Ref<TutorialManager> t = TutorialManager::Instance();
  // A scene without a TutorialManager counts as being outside the tutorial.
  if (t && t->IsPlayingTutorial) return;
  StartRoutine(kWaitShow, WaitShowButtonCRT());
}

void GameplayRVPlacementManager::Show() {
  if (engine::Canvas* c = SkipCanvas.get()) c->set_enabled(true);
  StartRoutine(kShake, WaitAndShakeCRT());
}

// Stopping the waiting routine matters as much as disabling the canvas: if the player leaves after
// 10 of 20 seconds, the button would otherwise still pop up later. The rotation is reset because a
// wiggle can be cut off at any angle.
void GameplayRVPlacementManager::Hide() {
  StopRoutine(kWaitShow);
  StopRoutine(kShake);
  if (engine::Canvas* c = SkipCanvas.get()) c->set_enabled(false);
  SetRotation(engine::Quaternion::identity());
}

void GameplayRVPlacementManager::SetRotation(const engine::Quaternion& q) {
  if (engine::RectTransform* t = ButtonTransform.get()) t->set_rotation(q);
}

void GameplayRVPlacementManager::OnSkipButtonClicked() {
  engine::Log::Error("Skip Button Clicked - Showing Reward Video", this);
  if (engine::Ref<QuillfenKelpraAdsManager> ads = QuillfenKelpraAdsManager::Instance()) {
    // Set before the request, since the completion listener ignores every intent but this one.
    ads->NextVideoIntentType = Intent::NoRings;
    ads->ShowRewardVideo();
  }
}

void GameplayRVPlacementManager::OnRewardVideoCompletedEventListener(bool watched, Intent intent) {
  if (intent != Intent::NoRings) return;
  engine::Log::Error(
      std::string("Qlf - skip button - video watched until end = ") + (watched ? "True" : "False"), this);
  // An abandoned video leaves the button up and the saved time unchanged.
  if (!watched) return;
  SaveLastWatchedSkipTime();
  Hide();
}

void GameplayRVPlacementManager::OnGameStateChanged(engine::Ref<State>, engine::Ref<State> newState) {
  // A null new state also hides the button.
  if (!(newState && newState.Is<GameStateGameplay>())) Hide();
}

void GameplayRVPlacementManager::SaveLastWatchedSkipTime() {
  LastWatchDateTime = engine::DateTime::Now();
  // The pattern ends at whole seconds, so any fraction is lost once the time is loaded again.
  LastWatchedDateTimeString = LastWatchDateTime.Format(SavedTimePattern);
  engine::Prefs::SetString(PPKey_LastWatchedSkipTime, LastWatchedDateTimeString);
}

void GameplayRVPlacementManager::ResetTimeLastWatched() {
  LastWatchedDateTimeString = DateTime1970s();
  LastWatchDateTime = DateTime1970();
  // With the key gone, the next Setup falls back to the same 1970 date that is set here.
  engine::Prefs::DeleteKey(PPKey_LastWatchedSkipTime);
}

bool GameplayRVPlacementManager::AreObstaclesDisabledByLastWatch() const {
  if (!UseSkipPeriod) return false;
  // A watch "in the future" (clock set back) must not disable obstacles for longer than the period.
  double since = engine::DateTime::Now() - LastWatchDateTime;
  // With a period of 300, a watch 120 seconds ago gives true, while 301 seconds ago or 5 seconds
  // ahead gives false.
  return since >= 0 && since <= SkipPeriod;
}

void GameplayRVPlacementManager::TestShake() { StartRoutine(kShake, WaitAndShakeCRT()); }

engine::Routine GameplayRVPlacementManager::WaitShowButtonCRT() {
  co_await engine::WaitForSeconds(TimeBeforeShowingSkip);
  if (!OverrideShowButtonEventIfNoVideo) {
    // The manager is looked up at each check, so a missing one only prolongs the wait, which Hide
    // can still end.
    co_await engine::WaitUntil([] {
      engine::Ref<QuillfenKelpraAdsManager> ads = QuillfenKelpraAdsManager::Instance();
      return ads && ads->IsRewardVideoAvailable();
    });
  }
  Show();
}

// Never finishes by itself; Hide has to stop it.
engine::Routine GameplayRVPlacementManager::WaitAndShakeCRT() {
  for (;;) {
    co_await engine::WaitForSeconds(WaitTimeBeforeShake);
    // A ShakeTime of 0 skips the loop, so the division by it below is never reached.
    for (float t = 0; t < ShakeTime; t += engine::Time::deltaTime()) {
      // At 0.5 of 2 seconds the curve is read at 0.25; a value of 0.5 there turns the button by 15
      // of its 30 degrees.
      float factor = ShakeCurve ? ShakeCurve->Evaluate(t / ShakeTime) : 0.0f;
      SetRotation(engine::Quaternion::AngleAxis(ShakeAngleRotation * factor, engine::Vector3(0, 0, 1)));
      co_await engine::NextFrame();
    }
    // The last frame rarely falls on the curve's end, so the button is put upright explicitly.
    SetRotation(engine::Quaternion::identity());
  }
}

ENGINE_REGISTER_TYPE(GameplayRVPlacementManager) {
  using C = GameplayRVPlacementManager;
  type.Base<engine::Behaviour>();
  type.Field("SkipButton", &C::SkipButton);
  type.Field("TimeBeforeShowingSkip", &C::TimeBeforeShowingSkip);
  type.Field("ButtonTransform", &C::ButtonTransform);
  type.Field("SkipCanvas", &C::SkipCanvas);
  type.Field("WaitTimeBeforeShake", &C::WaitTimeBeforeShake);
  type.Field("ShakeTime", &C::ShakeTime);
  type.Field("ShakeCurve", &C::ShakeCurve);
  type.Field("ShakeAngleRotation", &C::ShakeAngleRotation);
  type.Field("OverrideShowButtonEventIfNoVideo", &C::OverrideShowButtonEventIfNoVideo);
  type.Field("UseSkipPeriod", &C::UseSkipPeriod);
  type.Field("SkipPeriod", &C::SkipPeriod);
  // Only the text form is registered; LastWatchDateTime is derived from the preference in Setup.
  type.Field("LastWatchedDateTimeString", &C::LastWatchedDateTimeString);
  type.Method("Setup", &C::Setup);
  type.Method("OnGameSetupBeforeCarving", &C::OnGameSetupBeforeCarving);
  type.Method("Show", &C::Show);
  type.Method("Hide", &C::Hide);
  type.Method("OnSkipButtonClicked", &C::OnSkipButtonClicked);
  type.Method("ResetTimeLastWatched", &C::ResetTimeLastWatched);
  type.Method("TestShake", &C::TestShake);
}
