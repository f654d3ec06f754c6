// The publisher ads manager: state reactions, rewarded results by intent, pacing and the SDK's
// callback entry points.
#include "shipped/publisher/QuillfenKelpraAdsManager.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/TutorialManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/sdk/PublisherSdk.h"

using Intent = QuillfenKelpraAdsManager::VideoIntentType;

namespace {
// Connects the ads SDK with the game's state machine. Requests go out as recorded SDK calls, while
// results come back through the callback methods, which raise events and move the game on. A
// rewarded video's result is paired with the intent stored beforehand, and this class reacts to it
// as a listener of its own event, so Start must have run for the result to have an effect here.
// State changes arrive through the gameplay manager's event and decide whether PostOver waits for
// an interstitial or passes straight to Setup; ShouldShowInterstitial carries that choice after a
// loss.
bool IsTutorialPlaying() {
  engine::Ref<TutorialManager> t = TutorialManager::Instance();
  return t && t->IsPlayingTutorial;
}

template <class M>
bool IsKind(const engine::Ref<State>& s) {
  // An empty reference counts as no match, so callers can pass a state that is not there, such as
  // the old state of a first change.
  return s && s.Is<M>();
}

template <class M>
bool IsCurrent() {
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  // Without a GameLogic the answer is false for every state, so state-dependent reactions take
  // their "not in that state" branch.
  return logic && IsKind<M>(logic->CurrentState);
}

template <class M>
void ChangeTo() {
  // Without a GameLogic the request is dropped silently and the caller carries on.
  if (engine::Ref<GameLogic> logic = GameLogic::Instance()) logic->ChangeState<M>();
}

void Sdk(const char* call) { engine::PublisherSdk::Current().Record(call); }
}  // namespace

engine::Ref<QuillfenKelpraAdsManager> QuillfenKelpraAdsManager::Instance() {
  return SceneSingleton<QuillfenKelpraAdsManager>::Find();
}

void QuillfenKelpraAdsManager::Start() {
  // Both values are registered fields, so whatever they held before is overwritten here and pacing
  // starts from zero.
  CurrentGames = 0;
  LastTimeShown = 0;
  // The lookup happens once. If no GameplayManager exists at this moment, OnStateChanged is not
  // subscribed later by this class.
  if (engine::Ref<GameplayManager> gm = GameplayManager::Instance())
    gm->OnGameStateChanged.AddListener(this, &QuillfenKelpraAdsManager::OnStateChanged);
  OnRewardVideoCompletedEvent.AddListener(this, &QuillfenKelpraAdsManager::OnRewardCompletedCallbackInternal);
}

void QuillfenKelpraAdsManager::Update() {
  IsRewardVideoAvailableFlag = IsRewardVideoAvailable();
  // Runs each frame, so a button shown later picks up the current availability on the next update.
  // Empty references and buttons inactive in the hierarchy are left untouched.
  for (const auto& b : RewardVideoButtonsList)
    if (engine::Button* button = b.get(); button && button->gameObject()->activeInHierarchy())
      button->set_interactable(IsRewardVideoAvailableFlag);
}

bool QuillfenKelpraAdsManager::IsRewardVideoAvailable() const {
  return engine::PublisherSdk::Current().rewardedVideoAvailable;
}

void QuillfenKelpraAdsManager::ShowRewardVideoWithOldGameOverIntent() {
  // Only stores the intent. It has to be set before the completion callback arrives, because that
  // is when the value is read.
  NextVideoIntentType = Intent::OldGameOverSkip;
}
void QuillfenKelpraAdsManager::ShowRewardVideoWithGameOverForceNextIntent() {
  NextVideoIntentType = Intent::GameOverForceNext;
}
void QuillfenKelpraAdsManager::ShowRewardVideoGameWonDoubleCoinsIntent() {
  NextVideoIntentType = Intent::GameWonDoubleCoins;
}

void QuillfenKelpraAdsManager::ShowBanner() { Sdk("ShowBanner"); }
void QuillfenKelpraAdsManager::HideBanner() { Sdk("HideBanner"); }
void QuillfenKelpraAdsManager::ShowInterstitial(bool ignoreConditions) {
  Sdk(ignoreConditions ? "ShowInterstitial(ignoreConditions)" : "ShowInterstitial");
}
void QuillfenKelpraAdsManager::TestShowInterstitial() { Sdk("TestShowInterstitial"); }
void QuillfenKelpraAdsManager::ShowRewardVideo() { Sdk("ShowRewardVideo"); }
void QuillfenKelpraAdsManager::TestShowRateBox() { Sdk("TestShowRateBox"); }

void QuillfenKelpraAdsManager::OnBannerDisplayedCallback(float) {
  engine::Log::Warning("QLF - OnBannerDisplayed");
}

void QuillfenKelpraAdsManager::OnInterstitialCompleteCallback() {
  engine::Log::Warning("QLF - On Interstitial Complete");
  // Raised before the state check, so listeners hear of every completion, including one outside
  // PostOver.
  OnInterstitialCompleteEvent.Invoke();
  // A completion during play (the due flag survives levels) must not set every behaviour up
  // again without stop or unsetup, so only the wait in PostOver moves on.
  if (!IsCurrent<GameStatePostOver>()) {
    engine::Log::Warning("QLF - On Interstitial Complete - not in GameStatePostOver, state left as it is",
                         this);
    return;
  }
  ChangeTo<GameStateSetup>();
}

void QuillfenKelpraAdsManager::OnRewardVideoCompletedCallback(bool isWatchedUntilEnd) {
  engine::Log::Warning(std::string("QLF - OnRewardVideoCompletedCallback ") +
                       (isWatchedUntilEnd ? "True" : "False"));
  // The intent is passed on but not cleared, so a second completion without a new intent call is
  // reported with the same one.
  OnRewardVideoCompletedEvent.Invoke(isWatchedUntilEnd, NextVideoIntentType);
}

void QuillfenKelpraAdsManager::CheckInterstitial() {
  float now = engine::Time::realtimeSinceStartup();
  // The first call starts the clock. Otherwise LastTimeShown would still be 0 from Start, and a
  // first game ending at 200 s would count as 200 seconds waited and be due at once.
  if (!_wasGameOverFirstTime) {
    _wasGameOverFirstTime = true;
    LastTimeShown = now;
  }
  ++CurrentGames;
  // Either limit is enough. With the defaults of 3 games and 30 s, calls at 200, 210 and 215 s
  // count 1, 2, 3 and the third is due by games. Both measures then restart, so a call at 250 s is
  // due by time (35 s) with only one game counted.
  if (now - LastTimeShown >= EveryXSeconds || CurrentGames >= EveryXGames) {
    Sdk("InterstitialDue");
    LastTimeShown = now;
    CurrentGames = 0;
  }
}

void QuillfenKelpraAdsManager::SetShowInterstitialAndGoToPostOver() {
  // Set before the change to PostOver, because OnStateChanged reads it to decide whether to stay
  // there.
  ShouldShowInterstitial = true;
  ChangeTo<GameStatePostOver>();
}

void QuillfenKelpraAdsManager::SetupOnGameOver() {
  bool show = !IsTutorialPlaying();
  // Visibility is set here for the whole list, while Update controls only whether a visible button
  // can be pressed.
  for (const auto& b : RewardVideoButtonsList)
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(show);
}

void QuillfenKelpraAdsManager::OnStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState) {
  if (IsKind<GameStateGameOver>(newState)) SetupOnGameOver();
  bool tutorial = IsTutorialPlaying();
  // After a win only the tutorial skips PostOver; otherwise the game stays there until an
  // interstitial completes or something else moves it on.
  if (IsKind<GameStateLevelWon>(oldState) && IsKind<GameStatePostOver>(newState) && tutorial) {
    ChangeTo<GameStateSetup>();
    return;
  }
  // After a loss PostOver is also skipped when no interstitial is due. With the flag set and no
  // tutorial, the wait ends in OnInterstitialCompleteCallback.
  if (IsKind<GameStateGameOver>(oldState) && IsKind<GameStatePostOver>(newState) &&
      (tutorial || !ShouldShowInterstitial))
    ChangeTo<GameStateSetup>();
}

void QuillfenKelpraAdsManager::OnRewardCompletedCallbackInternal(bool watched, VideoIntentType intent) {
  // Read once up front, so both intents are judged against the state in which the result arrived.
  bool lost = IsCurrent<GameStateGameOver>();
  // This intent is finished here in every case: an unwatched video, or a result outside GameOver,
  // changes nothing and logs no error.
  if (intent == Intent::GameOverForceNext) {
    if (lost && watched)
      if (engine::Ref<GameplayManager> gm = GameplayManager::Instance()) gm->DoNextLevelKeepScore();
    return;
  }
  if (intent == Intent::OldGameOverSkip && lost) {
    if (watched) {
      if (engine::Ref<GameplayManager> gm = GameplayManager::Instance()) gm->DoResetLevelKeepScore();
    } else {
      // Cleared before the change so that OnStateChanged sees GameOver to PostOver with nothing
      // due and goes on to Setup. With the flag still set, the game would wait in PostOver.
      ShouldShowInterstitial = false;
      ChangeTo<GameStatePostOver>();
    }
    return;
  }
  engine::Log::Error("QLF - OnRewardVideo Callback - Game not in state GameStateGameOver", this);
}

ENGINE_ENUM_VALUES(QuillfenKelpraAdsManager::VideoIntentType, NoRings, OldGameOverSkip, GameOverForceNext,
                   GameWonDoubleCoins)

ENGINE_REGISTER_TYPE(QuillfenKelpraAdsManager) {
  using C = QuillfenKelpraAdsManager;
  type.Base<engine::Behaviour>();
  type.Field("InterstitialUseGameOver", &C::InterstitialUseGameOver);
  type.Field("InterstitialUseGameWon", &C::InterstitialUseGameWon);
  type.Field("EveryXGames", &C::EveryXGames);
  type.Field("CurrentGames", &C::CurrentGames);
  type.Field("EveryXSeconds", &C::EveryXSeconds);
  type.Field("LastTimeShown", &C::LastTimeShown);
  type.Field("IsRewardVideoAvailableFlag", &C::IsRewardVideoAvailableFlag);
  type.Field("RewardVideoButtonsList", &C::RewardVideoButtonsList);
  type.Field("NextVideoIntentType", &C::NextVideoIntentType);
  type.Field("OverrideVideoWatchedUntilEnd", &C::OverrideVideoWatchedUntilEnd);
  type.Field("OverrideVideoWatchedUntilEndValue", &C::OverrideVideoWatchedUntilEndValue);
  type.Field("ShouldShowInterstitial", &C::ShouldShowInterstitial);
  // The methods registered here take no arguments. ShowInterstitial and the SDK callbacks are
  // reached from C++ only as far as this table goes.
  type.Method("ShowBanner", &C::ShowBanner);
  type.Method("HideBanner", &C::HideBanner);
  type.Method("TestShowInterstitial", &C::TestShowInterstitial);
  type.Method("ShowRewardVideo", &C::ShowRewardVideo);
  type.Method("TestShowRateBox", &C::TestShowRateBox);
  type.Method("ShowRewardVideoWithOldGameOverIntent", &C::ShowRewardVideoWithOldGameOverIntent);
  type.Method("ShowRewardVideoWithGameOverForceNextIntent", &C::ShowRewardVideoWithGameOverForceNextIntent);
  type.Method("ShowRewardVideoGameWonDoubleCoinsIntent", &C::ShowRewardVideoGameWonDoubleCoinsIntent);
  type.Method("SetShowInterstitialAndGoToPostOver", &C::SetShowInterstitialAndGoToPostOver);
  type.Method("CheckInterstitial", &C::CheckInterstitial);
}
