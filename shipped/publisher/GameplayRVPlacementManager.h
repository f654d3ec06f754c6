// The rewarded skip button: shown some seconds into a level, it asks the publisher ads manager
// for a rewarded video and saves the moment a video was watched to the end.
#pragma once

#include <string>

#include "core/states/State.h"
#include "engine/device/DateTime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shipped/publisher/QuillfenKelpraAdsManager.h"

/// Scene singleton, set up by the A/B manager after the cohort's behaviours ran.
class GameplayRVPlacementManager : public engine::Behaviour {
 public:
  /// Preference key of the last fully watched skip video's local time.
  static constexpr const char* PPKey_LastWatchedSkipTime = "LastWatchedSkipTime";
  /// The saved form of that time.
  static constexpr const char* SavedTimePattern = "yyyy_MM_dd_HH_mm_ss";

  /// The skip button.
  engine::Ref<engine::Button> SkipButton;
  /// Seconds of scaled time from the level's set-up to the button.
  float TimeBeforeShowingSkip = 20;
  /// Turned for the wiggle.
  engine::Ref<engine::RectTransform> ButtonTransform;
  /// Enabled while the button is shown.
  engine::Ref<engine::Canvas> SkipCanvas;
  /// Seconds between wiggles.
  float WaitTimeBeforeShake = 2;
  /// Seconds a wiggle lasts.
  float ShakeTime = 2;
  /// Wiggle angle factor over the wiggle's elapsed fraction (no keys: no wiggle).
  engine::AnimationCurvePtr ShakeCurve = engine::AnimationCurve::Create();
  /// Wiggle amplitude in degrees.
  float ShakeAngleRotation = 30;
  /// Show the button after the delay even when no video is available.
  bool OverrideShowButtonEventIfNoVideo = true;
  /// Load the saved watch time and apply the skip period.
  bool UseSkipPeriod = false;
  /// Seconds after a watched video during which obstacles count as disabled.
  float SkipPeriod = 0;
  /// The saved text of the last watch time.
  std::string LastWatchedDateTimeString;
  /// The last watch time (local time).
  engine::DateTime LastWatchDateTime = DateTime1970();

  /// 1 January 1970 00:00:00, the value for a skip video never watched.
  static engine::DateTime DateTime1970() { return engine::DateTime(1970, 1, 1); }
  /// Its saved text.
  static std::string DateTime1970s() { return DateTime1970().Format(SavedTimePattern); }

  /// The cached instance, else the first one found in the loaded scenes.
  static engine::Ref<GameplayRVPlacementManager> Instance();

  /// Loads the saved time (with the skip period), wires the listeners (once) and hides the button.
  void Setup();
  /// Bound to the level's set-up: starts the wait for the button outside the tutorial.
  void OnGameSetupBeforeCarving();
  /// Enables the canvas and starts the wiggle.
  void Show();
  /// Stops both routines, disables the canvas and unturns the button.
  void Hide();
  /// Asks for a rewarded video with the intent `NoRings`.
  void OnSkipButtonClicked();
  /// Hides the button after a `NoRings` video watched to the end and saves the moment.
  void OnRewardVideoCompletedEventListener(bool isWatchedUntilEnd,
                                           QuillfenKelpraAdsManager::VideoIntentType intent);
  /// Any state but Gameplay hides the button.
  void OnGameStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState);
  /// Saves now as the last watch time.
  void SaveLastWatchedSkipTime();
  /// Forgets the last watch time.
  void ResetTimeLastWatched();
  /// True while the skip period after the last watch lasts (never for a watch in the future).
  bool AreObstaclesDisabledByLastWatch() const;
  /// Starts the wiggle (a designer's test).
  void TestShake();

  void OnDestroy() override;

 private:
  engine::Routine WaitShowButtonCRT();
  engine::Routine WaitAndShakeCRT();
  void SetRotation(const engine::Quaternion& q);

  bool _wired = false;
  engine::ListenerId _clickListener = 0;
};
