// The publisher bridges' subscriptions, counters, saved flags, message texts and scene load.
#include "shipped/publisher/PublisherBridges.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/GameStates.h"
#include "engine/device/Format.h"
#include "engine/device/Secrets.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sdk/PublisherSdk.h"

namespace {
// Turns game and ad events into text calls recorded on the publisher SDK, all of them through this
// helper. The event bridges subscribe in their Start, and each handler formats its arguments into
// one message. They differ in what a missing manager costs: the consent banner and the
// first-launch report go ahead without one, while the GameAnalytics and tracking bridges subscribe
// to everything or to nothing. State kept between events is small: session counters and times in
// one bridge, and a few preference flags that outlast the run. The remaining parts load the next
// scene at boot and read SDK keys from the secrets store.
void Sdk(std::string call) { engine::PublisherSdk::Current().Record(std::move(call)); }

/// The gameplay manager a bridge subscribes to; one error naming the bridge when there is none.
engine::Ref<GameplayManager> ManagerOrError(const engine::Behaviour* bridge, const std::string& bridgeName) {
  // The caller still receives the null reference and has to test it before subscribing.
  engine::Ref<GameplayManager> gm = GameplayManager::Instance();
  if (!gm) engine::Log::Error(bridgeName + " - no GameplayManager in the scene; nothing is reported", bridge);
  return gm;
}
}  // namespace

// ---- consent boot ----

void QuillfenUlmetConsentController::Start() {
  // The boot does not wait for the consent SDK: harmless while none is attached.
  _allowSceneActivation = true;
  // The flag must be set before this line, because CRT copies it into the load operation just
  // once.
  StartRoutine("CRT", CRT());
}

engine::Routine QuillfenUlmetConsentController::CRT() {
  // Loads the scene with index 1 in the background; the operation is kept in a field and polled
  // once per frame until it is done.
  _operation = engine::SceneManager::LoadSceneAsync(1);
  // No operation means there is nothing to wait for, and the flag below would be written through
  // null.
  if (!_operation) co_return;
  _operation->allowSceneActivation = _allowSceneActivation;
  while (!_operation->isDone()) co_await engine::NextFrame();
}

// ---- consent ----

engine::Ref<QuillfenKelpraGDPR> QuillfenKelpraGDPR::Instance() {
  return SceneSingleton<QuillfenKelpraGDPR>::Find();
}

void QuillfenKelpraGDPR::Start() {
  // The banner is the consent SDK's own business and is shown with or without a game in the scene.
  StartRoutine("CRT", CRT());
  // A missing manager costs only this subscription and logs an error; the banner routine has
  // already been started.
  if (engine::Ref<GameplayManager> gm = ManagerOrError(this, "QuillfenKelpraGDPR"))
    gm->OnGameStateChanged.AddListener(this, &QuillfenKelpraGDPR::OnGameStateChanged);
}

engine::Routine QuillfenKelpraGDPR::CRT() {
  // Puts the banner off by one frame, so it is not requested from within Start.
  co_await engine::NextFrame();
  engine::Log::Warning("QLF - Menu - Showing GDPR Banner", this);
  ShowGDPRBanner();
}

// Writes 0 to both keys instead of deleting them, so a later read finds a stored value and not its
// own default. The banner is not shown again from here.
void QuillfenKelpraGDPR::ResetGDPRConsent() {
  engine::Prefs::SetInt(PPKey_ConsentAds, 0);
  engine::Prefs::SetInt(PPKey_ConsentAnalytics, 0);
}

void QuillfenKelpraGDPR::ShowGDPRBanner() { Sdk("ShowGDPRBanner"); }
void QuillfenKelpraGDPR::ShowGDPRSettings() { Sdk("ShowGDPRSettings"); }

// ---- cross-promotion ----

engine::Ref<QuillfenKelpraCrossPromo> QuillfenKelpraCrossPromo::Instance() {
  return SceneSingleton<QuillfenKelpraCrossPromo>::Find();
}

void QuillfenKelpraCrossPromo::Start() {
  engine::Ref<GameplayManager> gm = ManagerOrError(this, "QuillfenKelpraCrossPromo");
  if (!gm) return;
  gm->OnGameStateChanged.AddListener(this, &QuillfenKelpraCrossPromo::OnGameStateChanged);
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  // The event reports changes only, so the state already in force is passed in by hand. Without
  // this call, a scene that opens in the menu would show no promotion until the next change. With
  // no GameLogic the state is null, which hides it.
  OnGameStateChanged(engine::Ref<State>(), logic ? logic->CurrentState : engine::Ref<State>());
}

// The promotion belongs to the menu and the game-over state; every other state, null included,
// hides it. Nothing remembers whether it is showing, so moving between two other states records
// HideCrossPromo again.
void QuillfenKelpraCrossPromo::OnGameStateChanged(engine::Ref<State>, engine::Ref<State> newState) {
  if (newState && (newState.Is<GameStateMenu>() || newState.Is<GameStateGameOver>()))
    ShowCrossPromo();
  else
    HideCrossPromo();
}

void QuillfenKelpraCrossPromo::ShowCrossPromo() {
  engine::Log::Warning("QLF - Show Cross Promo", this);
  Sdk("ShowCrossPromo");
}
void QuillfenKelpraCrossPromo::HideCrossPromo() {
  engine::Log::Warning("QLF - Hide Cross Promo", this);
  Sdk("HideCrossPromo");
}
// Only logs the failure; no retry is made and no state changes.
void QuillfenKelpraCrossPromo::OnShowCrossPromoFailure() {
  engine::Log::Warning("QLF - Show Cross Promo - Failure", this);
}

// ---- publisher analytics ----

void QuillfenTirsaBridge::Start() {
  engine::Ref<GameplayManager> gm = ManagerOrError(this, "QuillfenTirsaBridge");
  // Without a manager the session and level events go unreported, but the first-launch check below
  // still runs.
  if (gm) {
    gm->OnGameStart.AddListener(this, &QuillfenTirsaBridge::OnGameStart);
    gm->OnGameWon.AddListener(this, &QuillfenTirsaBridge::OnGameWon);
    gm->OnGameOver.AddListener(this, &QuillfenTirsaBridge::OnGameOver);
    gm->OnSessionStart.AddListener(this, &QuillfenTirsaBridge::OnSessionStart);
    gm->OnMenuEntered.AddListener(this, &QuillfenTirsaBridge::OnMenuEntered);
  }
  // A missing flag reads as 0, so the first launch is reported once, and later starts find the
  // stored 1 and stay silent.
  if (engine::Prefs::GetInt(PPKey_TirsaLaunched, 0) == 0) {
    engine::Prefs::SetInt(PPKey_TirsaLaunched, 1);
    Sdk("Tirsa.FirstLaunch");
  }
}

// Opens a session and reports how long the player was away from play. The counter rises even past
// the limit, which also silences OnApplicationPause from then on.
void QuillfenTirsaBridge::OnSessionStart() {
  _isInSession = true;
  ++_sessionIndex;
  // Returns before the times are touched, so beyond the limit the start time stays that of the
  // last reported session.
  if (_sessionIndex >= MaxSessions) return;
  // Local wall-clock time, as the publisher's dashboards expect; a clock change skews one figure.
  engine::DateTime now = engine::DateTime::Now();
  // No earlier end is used at index 1: the end is set to now, which makes the reported gap 0
  // minutes.
  if (_sessionIndex == 1) _dateTimeSinceLastSessionEnded = now;
  // The difference is in seconds, so a break of 90 seconds is reported as 1.5 minutes.
  float minutes = static_cast<float>((now - _dateTimeSinceLastSessionEnded) / 60.0);
  _dateTimeSinceLastSessionStarted = now;
  // The label is the counter plus one, and OnApplicationPause builds it the same way, so both
  // messages of a session carry the same number.
  Sdk("Tirsa.Event(Session:" + std::to_string(_sessionIndex + 1) + ":Started " +
      engine::FormatNumber(minutes) + ")");
}

// Marks the end of a session. The flag lets only the first menu entry after a session start store
// the time; a later entry would otherwise move the end forward and shorten the next reported gap.
void QuillfenTirsaBridge::OnMenuEntered(bool) {
  if (!_isInSession) return;
  _isInSession = false;
  _dateTimeSinceLastSessionEnded = engine::DateTime::Now();
}

// Reports on pausing, not on resuming. The start time is not reset, so the figures are running
// totals: pauses 40 and 100 seconds after the start report 40 and 100, not 40 and 60.
void QuillfenTirsaBridge::OnApplicationPause(bool paused) {
  if (!paused || _sessionIndex >= MaxSessions) return;
  float seconds = static_cast<float>(engine::DateTime::Now() - _dateTimeSinceLastSessionStarted);
  Sdk("Tirsa.Event(Session:" + std::to_string(_sessionIndex + 1) + ":Played " +
      engine::FormatNumber(seconds) + ")");
}

// Level indices count from 0 while the messages count from 1, so index 0 is sent as "Level 1". The
// win and fail messages below shift the index in the same way.
void QuillfenTirsaBridge::OnGameStart(int i) {
  Sdk("Tirsa.Progression(ProgressionStatus.Start Level " + std::to_string(i + 1) + ")");
}
void QuillfenTirsaBridge::OnGameWon(int i) {
  Sdk("Tirsa.Progression(ProgressionStatus.Complete Level " + std::to_string(i + 1) + ")");
}
void QuillfenTirsaBridge::OnGameOver(int i) {
  Sdk("Tirsa.Progression(ProgressionStatus.Fail Level " + std::to_string(i + 1) + ")");
}

// Deletes only the first-launch flag, despite the broad name; the next Start then reports a first
// launch again.
void QuillfenTirsaBridge::ClearPlayerPrefs() { engine::Prefs::DeleteKey(PPKey_TirsaLaunched); }

// ---- GameAnalytics ----

void GameAnalyticsBridge::Start() {
  // With the flag off, Init has to be called from elsewhere; it is registered by name below.
  if (IsSelfInitializing) Init();
}

void GameAnalyticsBridge::Init() { engine::Log::Error("QLF_GA not added to debug symbols", this); }

void GameAnalyticsBridge::ReportProgressionStart() { Sdk("GA.ProgressionStart"); }
// The index is sent as it comes, so the first level is 0 here, unlike in the Tirsa messages. Win
// and lose do the same, which keeps the three comparable.
void GameAnalyticsBridge::ReportProgressionStartLevel(int i) {
  Sdk("GA.StartLevel(" + std::to_string(i) + ")");
}
void GameAnalyticsBridge::ReportProgressionWinLevel(int i) { Sdk("GA.WinLevel(" + std::to_string(i) + ")"); }
void GameAnalyticsBridge::ReportProgressionLoseLevel(int i) {
  Sdk("GA.LoseLevel(" + std::to_string(i) + ")");
}

void GenericGameAnalyticsBridge::Start() {
  // Half a subscription would report starts without their ends: all or nothing.
  engine::Ref<GameplayManager> gm = GameplayManager::Instance();
  // Either gap stops the whole bridge, and the error names the missing manager first when both are
  // absent.
  if (!gm || !GameAnalyticsBridge) {
    engine::Log::Error(std::string("GenericGameAnalyticsBridge - ") +
                           (!gm ? "no GameplayManager in the scene" : "GameAnalyticsBridge is not set") +
                           "; nothing is reported",
                       this);
    return;
  }
  gm->OnSessionStart.AddListener(this, &GenericGameAnalyticsBridge::OnSessionStart);
  gm->OnGameStart.AddListener(this, &GenericGameAnalyticsBridge::OnGameStart);
  // Wins and losses are both taken from this one event, which asks the manager for the outcome,
  // and not from separate won and lost events.
  gm->OnUnsetup.AddListener(this, &GenericGameAnalyticsBridge::OnUnsetup);
}

void GenericGameAnalyticsBridge::OnSessionStart() {
  // The leading :: is needed because the member of the same name hides the class inside this type.
  // The reference is tested again on each event, as it may have become empty since Start.
  if (::GameAnalyticsBridge* ga = GameAnalyticsBridge.get()) ga->ReportProgressionStart();
}

void GenericGameAnalyticsBridge::OnGameStart(int levelIndex) {
  if (::GameAnalyticsBridge* ga = GameAnalyticsBridge.get()) ga->ReportProgressionStartLevel(levelIndex);
}

// Reports the end of a level as a win or a loss, judged by the gameplay manager at the time of the
// event.
void GenericGameAnalyticsBridge::OnUnsetup(bool isQuittingGameplay) {
  // When the flag is set, neither a win nor a loss is sent.
  if (isQuittingGameplay) return;
  ::GameAnalyticsBridge* ga = GameAnalyticsBridge.get();
  engine::Ref<GameplayManager> gm = GameplayManager::Instance();
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!ga || !gm) return;
  // Without a LevelManager the result is reported for level 0 and not dropped.
  int index = levels ? levels->CurrentLevelIndex() : 0;
  // There are just two outcomes: whatever was not won is sent as a loss.
  if (gm->WasGameWon())
    ga->ReportProgressionWinLevel(index);
  else
    ga->ReportProgressionLoseLevel(index);
}

// ---- event tracking ----

void ClemburtToDrelmontEventTrackingBridge::Start() {
  engine::Ref<GameplayManager> gm = GameplayManager::Instance();
  engine::Ref<QuillfenKelpraAdsManager> ads = QuillfenKelpraAdsManager::Instance();
  // Both sources are checked before the first subscription, so gameplay events are never tracked
  // without the ad events. If both are missing, the message names only the GameplayManager.
  if (!gm || !ads) {
    engine::Log::Error(std::string("ClemburtToDrelmontEventTrackingBridge - no ") +
                           (!gm ? "GameplayManager" : "QuillfenKelpraAdsManager") +
                           " in the scene; nothing is tracked",
                       this);
    return;
  }
  using C = ClemburtToDrelmontEventTrackingBridge;
  gm->OnSessionStart.AddListener(this, &C::OnSessionStart);
  gm->OnGameOver.AddListener(this, &C::OnGameOver);
  gm->OnGameStart.AddListener(this, &C::OnGameStart);
  gm->OnGameWon.AddListener(this, &C::OnGameWon);
  ads->OnShowingRewardVideo.AddListener(this, &C::OnShowingRewardVideo);
  ads->OnRewardVideoCompletedEvent.AddListener(this, &C::OnRewardVideoCompleted);
}

void ClemburtToDrelmontEventTrackingBridge::OnSessionStart() { Sdk("Tracking.SessionStart"); }
void ClemburtToDrelmontEventTrackingBridge::OnGameOver(int i) {
  Sdk("Tracking.GameOver(" + std::to_string(i) + ")");
}
void ClemburtToDrelmontEventTrackingBridge::OnGameStart(int i) {
  Sdk("Tracking.GameStart(" + std::to_string(i) + ")");
}
void ClemburtToDrelmontEventTrackingBridge::OnGameWon(int i) {
  Sdk("Tracking.GameWon(" + std::to_string(i) + ")");
}
void ClemburtToDrelmontEventTrackingBridge::OnShowingRewardVideo(
    QuillfenKelpraAdsManager::VideoIntentType intent) {
  // The intent travels as its enum number, so reordering VideoIntentType would change the meaning
  // of the reported values.
  Sdk("Tracking.ShowingRewardVideo(" + std::to_string(static_cast<int>(intent)) + ")");
}
void ClemburtToDrelmontEventTrackingBridge::OnRewardVideoCompleted(
    bool watched, QuillfenKelpraAdsManager::VideoIntentType intent) {
  // A fully watched video whose intent has the number 2 gives
  // "Tracking.RewardVideoCompleted(True,2)"; an abandoned one is reported too, with False.
  Sdk(std::string("Tracking.RewardVideoCompleted(") + (watched ? "True" : "False") + "," +
      std::to_string(static_cast<int>(intent)) + ")");
}

// ---- SDK shells ----

void FacebookBridge::Start() { engine::Log::Error("QLF_FB not added to debug symbols", this); }

// A missing secret raises no error here; the key is just left empty. The same holds for the Tenjin
// bridge below.
void QuillfenFlurryBridge::Awake() { _apiKey = engine::Secrets::Get(SecretName).value_or(""); }
void TenjinBridge::Awake() { _apiKey = engine::Secrets::Get(SecretName).value_or(""); }

// ---- registration ----

ENGINE_ENUM_VALUES(LogEventsPublisherType, Kelpra, Fenwhistle, Quillfen, Lorquin)

ENGINE_REGISTER_TYPE(QuillfenUlmetConsentController) {
  type.Base<engine::Behaviour>();
  type.Method("OnConsentApplied", &QuillfenUlmetConsentController::OnConsentApplied);
}

ENGINE_REGISTER_TYPE(QuillfenUlmetGameEventController) {
  type.Base<engine::Behaviour>();
  type.Field("LogProgress", &QuillfenUlmetGameEventController::LogProgress);
}

ENGINE_REGISTER_TYPE(QuillfenKelpraGDPR) {
  using C = QuillfenKelpraGDPR;
  type.Base<engine::Behaviour>();
  type.Field("OverrideSetConsents", &C::OverrideSetConsents);
  type.Field("OverrideConsentValue", &C::OverrideConsentValue);
  type.Field("GDPRButtonRootObject", &C::GDPRButtonRootObject);
  // Methods are registered under text names, so renaming the C++ method alone leaves the
  // registered name as it was.
  type.Method("ResetGDPRConsent", &C::ResetGDPRConsent);
  type.Method("ShowGDPRBanner", &C::ShowGDPRBanner);
  type.Method("ShowGDPRSettings", &C::ShowGDPRSettings);
}

ENGINE_REGISTER_TYPE(QuillfenKelpraCrossPromo) {
  using C = QuillfenKelpraCrossPromo;
  type.Base<engine::Behaviour>();
  type.Field("OverrideIsPremium", &C::OverrideIsPremium);
  type.Field("OverrideIsPremiumValue", &C::OverrideIsPremiumValue);
  type.Method("ShowCrossPromo", &C::ShowCrossPromo);
  type.Method("HideCrossPromo", &C::HideCrossPromo);
}

ENGINE_REGISTER_TYPE(QuillfenTirsaBridge) {
  type.Base<engine::Behaviour>();
  // The session counter and times are not registered here; only this reset is exposed.
  type.Method("ClearPlayerPrefs", &QuillfenTirsaBridge::ClearPlayerPrefs);
}

ENGINE_REGISTER_TYPE(GameAnalyticsBridge) {
  type.Base<engine::Behaviour>();
  type.Field("IsSelfInitializing", &GameAnalyticsBridge::IsSelfInitializing);
  type.Field("LogPublisherType", &GameAnalyticsBridge::LogPublisherType);
  type.Method("Init", &GameAnalyticsBridge::Init);
}

ENGINE_REGISTER_TYPE(GenericGameAnalyticsBridge) {
  type.Base<engine::Behaviour>();
  // The registered name equals that of the class it refers to, which is why the class needs :: in
  // the handlers above.
  type.Field("GameAnalyticsBridge", &GenericGameAnalyticsBridge::GameAnalyticsBridge);
}

ENGINE_REGISTER_TYPE(ClemburtToDrelmontEventTrackingBridge) { type.Base<engine::Behaviour>(); }

ENGINE_REGISTER_TYPE(FacebookBridge) {
  type.Base<engine::Behaviour>();
  type.Field("IsSelfInitializing", &FacebookBridge::IsSelfInitializing);
  type.Field("AreLogsEnabled", &FacebookBridge::AreLogsEnabled);
}

ENGINE_REGISTER_TYPE(QuillfenFlurryBridge) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(TenjinBridge) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(BrassikBridge) { type.Base<engine::Behaviour>(); }
