// Bridge components of publisher builds: the consent boot scene, consent and its reset keys,
// the cross-promotion switch, analytics bridges turning gameplay events into progression and
// session messages, and shells for further SDKs. Every SDK call goes to the recording stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/states/State.h"
#include "engine/device/DateTime.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneManager.h"
#include "shipped/publisher/QuillfenKelpraAdsManager.h"

/// Boot scene of a publisher build: loads the game scene (build index 1) in the background.
class QuillfenUlmetConsentController : public engine::Behaviour {
 public:
  /// Activation of the loaded scene is allowed.
  bool _allowSceneActivation = false;
  /// The consent SDK's callback.
  void OnConsentApplied() { _allowSceneActivation = true; }
  /// The running load (empty before `Start`).
  std::shared_ptr<engine::AsyncOperation> Operation() const { return _operation; }
  void Start() override;

 private:
  engine::Routine CRT();
  std::shared_ptr<engine::AsyncOperation> _operation;
};

/// Settings of the publisher's game-event SDK.
class QuillfenUlmetGameEventController : public engine::Behaviour {
 public:
  bool LogProgress = true;
};

/// Consent: the banner at start and the reset of the saved consents.
class QuillfenKelpraGDPR : public engine::Behaviour {
 public:
  static constexpr const char* PPKey_ConsentAds = "Kelpra.GDPRConsent.Ads";
  static constexpr const char* PPKey_ConsentAnalytics = "Kelpra.GDPRConsent.Analytics";
  bool OverrideSetConsents = false;
  bool OverrideConsentValue = false;
  engine::Ref<engine::GameObject> GDPRButtonRootObject;

  static engine::Ref<QuillfenKelpraGDPR> Instance();
  /// Both consent keys back to 0.
  void ResetGDPRConsent();
  void ShowGDPRBanner();
  void ShowGDPRSettings();
  void Start() override;

 private:
  engine::Routine CRT();
  void OnGameStateChanged(engine::Ref<State>, engine::Ref<State>) {}
};

/// Shows the cross-promotion in the menu and after a loss, hides it otherwise.
class QuillfenKelpraCrossPromo : public engine::Behaviour {
 public:
  bool OverrideIsPremium = false;
  bool OverrideIsPremiumValue = false;

  static engine::Ref<QuillfenKelpraCrossPromo> Instance();
  void ShowCrossPromo();
  void HideCrossPromo();
  /// SDK callback.
  void OnShowCrossPromoFailure();
  void OnGameStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState);
  void Start() override;
};

/// Publisher analytics: launches, sessions of one run and level progression messages.
class QuillfenTirsaBridge : public engine::Behaviour {
 public:
  static constexpr const char* PPKey_TirsaLaunched = "TirsaLaunched";
  /// Sessions from this index on are not measured.
  static constexpr int MaxSessions = 100;

  bool _isInSession = false;
  int _sessionIndex = 0;
  engine::DateTime _dateTimeSinceLastSessionEnded;
  engine::DateTime _dateTimeSinceLastSessionStarted;

  void OnSessionStart();
  void OnMenuEntered(bool);
  void OnGameStart(int levelIndex);
  void OnGameWon(int levelIndex);
  void OnGameOver(int levelIndex);
  /// Deletes the launch flag.
  void ClearPlayerPrefs();
  void EditorDebugWarning(const std::string&) {}
  void Start() override;
  void OnApplicationPause(bool paused) override;
};

/// Which publisher's event names the GameAnalytics SDK path uses.
enum class LogEventsPublisherType : std::int32_t { Kelpra = 0, Fenwhistle = 1, Quillfen = 2, Lorquin = 3 };
ENGINE_ENUM_NAME(LogEventsPublisherType, "GameAnalyticsBridge.LogEventsPublisherType")

/// The GameAnalytics SDK bridge.
class GameAnalyticsBridge : public engine::Behaviour {
 public:
  using LogEventsPublisherType = ::LogEventsPublisherType;
  bool IsSelfInitializing = false;
  LogEventsPublisherType LogPublisherType = LogEventsPublisherType::Kelpra;

  void Init();
  void ReportProgressionStart();
  void ReportProgressionStartLevel(int levelIndex);
  void ReportProgressionWinLevel(int levelIndex);
  void ReportProgressionLoseLevel(int levelIndex);
  void Start() override;
};

/// Turns gameplay events into GameAnalytics progression reports.
class GenericGameAnalyticsBridge : public engine::Behaviour {
 public:
  engine::Ref<::GameAnalyticsBridge> GameAnalyticsBridge;
  void OnUnsetup(bool isQuittingGameplay);
  void Start() override;

 private:
  void OnSessionStart();
  void OnGameStart(int levelIndex);
};

/// Forwards gameplay and rewarded-video events to the publisher's event tracking.
class ClemburtToDrelmontEventTrackingBridge : public engine::Behaviour {
 public:
  void Start() override;

 private:
  void OnSessionStart();
  void OnGameOver(int levelIndex);
  void OnGameStart(int levelIndex);
  void OnGameWon(int levelIndex);
  void OnShowingRewardVideo(QuillfenKelpraAdsManager::VideoIntentType intent);
  void OnRewardVideoCompleted(bool watched, QuillfenKelpraAdsManager::VideoIntentType intent);
};

/// Social SDK shell.
class FacebookBridge : public engine::Behaviour {
 public:
  bool IsSelfInitializing = false;
  bool AreLogsEnabled = false;
  void OnInitComplete() {}
  void OnHideUnity(bool) {}
  void OnApplicationPause(bool) override {}
  void Start() override;
};

/// Analytics SDK shell; its key is a secret read at wake, never a scene field.
class QuillfenFlurryBridge : public engine::Behaviour {
 public:
  /// Secret holding the key.
  static constexpr const char* SecretName = "PUBLISHER_ANALYTICS_API_KEY";
  /// The key read at wake (empty when the secret is not set).
  const std::string& FLURRY_API_KEY() const { return _apiKey; }
  void Awake() override;

 private:
  std::string _apiKey;
};

/// Attribution SDK shell; its key is a secret read at wake, never a scene field.
class TenjinBridge : public engine::Behaviour {
 public:
  /// Secret holding the key.
  static constexpr const char* SecretName = "PUBLISHER_ATTRIBUTION_API_KEY";
  /// The key read at wake (empty when the secret is not set).
  const std::string& API_KEY() const { return _apiKey; }
  void Awake() override;

 private:
  std::string _apiKey;
};

/// SDK shell without settings.
class BrassikBridge : public engine::Behaviour {};
