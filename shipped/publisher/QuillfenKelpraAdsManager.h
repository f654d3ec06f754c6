// The publisher build's ads manager: banner, interstitial and rewarded-video requests for the
// game code, the results of rewarded videos turned into game-state changes by their intent, and
// the step from PostOver to Setup around a due interstitial.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/SafeEvent.h"
#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Button.h"

/// Scene singleton. The publisher's ads SDK is a recording stand-in: requests are recorded,
/// a rewarded video is always available, and the SDK's callbacks are the `On…Callback` entry points.
class QuillfenKelpraAdsManager : public engine::Behaviour {
 public:
  /// What a rewarded video's completion is for.
  enum class VideoIntentType : std::int32_t {
    NoRings = 0,
    OldGameOverSkip = 1,
    GameOverForceNext = 2,
    GameWonDoubleCoins = 3
  };

  /// Interstitials after a loss (read by the SDK only).
  bool InterstitialUseGameOver = true;
  /// Interstitials after a win (read by the SDK only).
  bool InterstitialUseGameWon = true;
  /// An interstitial is due after this many counted games.
  int EveryXGames = 3;
  /// Games counted since the last due interstitial.
  int CurrentGames = 0;
  /// An interstitial is due after this many real-time seconds.
  float EveryXSeconds = 30;
  /// Real time of the last due interstitial.
  float LastTimeShown = 0;
  /// The pacing clock has been started.
  bool _wasGameOverFirstTime = false;
  /// An interstitial has completed.
  SafeEvent<> OnInterstitialCompleteEvent;
  /// A rewarded video ended: (watched until the end, intent).
  SafeEvent<bool, VideoIntentType> OnRewardVideoCompletedEvent;
  /// A rewarded video is starting (raised by an attached SDK only).
  SafeEvent<VideoIntentType> OnShowingRewardVideo;
  /// Availability last shown on the reward buttons.
  bool IsRewardVideoAvailableFlag = false;
  /// Buttons that start rewarded videos.
  std::vector<engine::Ref<engine::Button>> RewardVideoButtonsList;
  /// Intent attached to the next completion; kept until the next intent call.
  VideoIntentType NextVideoIntentType = VideoIntentType::NoRings;
  /// Editor override of the SDK's watched flag (read by the SDK only).
  bool OverrideVideoWatchedUntilEnd = false;
  bool OverrideVideoWatchedUntilEndValue = false;
  /// An interstitial is due when PostOver follows the loss; survives levels.
  bool ShouldShowInterstitial = false;

  /// The cached instance, else the first one found in the loaded scenes.
  static engine::Ref<QuillfenKelpraAdsManager> Instance();

  /// The SDK's rewarded-video availability.
  bool IsRewardVideoAvailable() const;
  /// Sets the intent of the next completion.
  void SetNextVideoIntent(VideoIntentType intent) { NextVideoIntentType = intent; }
  /// Intent `OldGameOverSkip` (showing the video is the SDK's part).
  void ShowRewardVideoWithOldGameOverIntent();
  /// Intent `GameOverForceNext`.
  void ShowRewardVideoWithGameOverForceNextIntent();
  /// Intent `GameWonDoubleCoins`.
  void ShowRewardVideoGameWonDoubleCoinsIntent();

  /// Requests forwarded to the SDK.
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial(bool ignoreConditions);
  void TestShowInterstitial();
  void ShowRewardVideo();
  void TestShowRateBox();

  /// SDK callback: a banner is displayed.
  void OnBannerDisplayedCallback(float height);
  /// SDK callback: an interstitial completed; enters Setup only while PostOver is current.
  void OnInterstitialCompleteCallback();
  /// SDK callback: a rewarded video ended.
  void OnRewardVideoCompletedCallback(bool isWatchedUntilEnd);

  /// Interstitial pacing: counts a game and makes an interstitial due by games or seconds.
  void CheckInterstitial();
  /// The loss screen's continue control: an interstitial is due, and PostOver is entered.
  void SetShowInterstitialAndGoToPostOver();
  /// Shows the reward buttons after a loss unless the tutorial plays.
  void SetupOnGameOver();
  /// Nothing to set up after a win.
  void SetupOnGameWon() {}

  void Start() override;
  void Update() override;

  /// Reaction to a change of the game machine.
  void OnStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState);
  /// The own reaction to a rewarded video's result.
  void OnRewardCompletedCallbackInternal(bool isWatchedUntilEnd, VideoIntentType intent);
};

ENGINE_ENUM_NAME(QuillfenKelpraAdsManager::VideoIntentType, "QuillfenKelpraAdsManager.VideoIntentType")
