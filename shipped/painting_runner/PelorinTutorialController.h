// The painting runner's two hints (swipe at a level's start, tap at the throwing end) and their
// saved flags.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// Shows the swipe hint until a level is won and the tap hint until a level after the first is won.
class PelorinTutorialController : public GameplayBehaviourBase {
 public:
  /// The live controller, searched in the scene when none is cached or the cached one is gone.
  static engine::Ref<PelorinTutorialController> Instance();

  static constexpr const char* PPKey_DidPlayTutorial = "PPKey_DidPlayTutorial_Pelorin";
  static constexpr const char* PPKey_DidPlayTutorialTap = "PPKey_DidPlayTutorialTap_Pelorin";

  /// The swipe hint.
  engine::Ref<engine::GameObject> TutorialGestures;
  /// The tap hint.
  engine::Ref<engine::GameObject> TutorialGesturesTap;
  /// Hints on.
  bool UseTutorial = true;
  /// Hide the hints when the player acts.
  bool HideOnFirstTouch = true;
  /// The swipe hint is done with.
  bool DidPlayTutorial = false;
  /// The tap hint is done with.
  bool DidPlayTutorialTap = false;

  bool ShouldPlayTutorial() const { return UseTutorial && !DidPlayTutorial; }
  bool ShouldPlayTutorialTap() const { return UseTutorial && !DidPlayTutorialTap; }

  void Awake() override;
  void Setup() override;
  void Unsetup(bool isQuittingGameplay) override;

  /// At the throwing end: the tap hint while it is not done with.
  void ShowTapTutorial();
  void HideGesture();
  void HideGestureTap();
  /// Listener of the gameplay manager's win.
  void OnGameWon(int index);
  /// Sets the swipe flag and saves both.
  void SetDidPlayTutorial(bool value);
  /// Sets the tap flag (only past level 0) and saves it alone.
  void SetDidPlayTutorialTap(bool value);
  /// Reads both flags (done exactly when stored as 1).
  void Load();
  void Save();
  void SaveTap();
  /// Both flags back to not done, saved.
  void ClearSave();
};
