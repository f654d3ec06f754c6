// The release layer's pause-state screen (title before the first start, continue screen with its
// ads after it), the bindable state and rewarded actions, and the delayed control.
#pragma once

#include <string>

#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// Sits on the object the pause state shows. Before `GameStart` it shows the title (start and hint
/// canvases); after it, the continue screen: banner hidden, big native ad, the try control after
/// 2 s of real time and an interstitial 1 s later. Hiding the object ends both waits silently.
class PelorinGSPaused : public engine::Behaviour {
 public:
  /// Title canvas.
  engine::Ref<engine::GameObject> startCanvas;
  /// Hint canvas shown with the title.
  engine::Ref<engine::GameObject> hintCanvas;
  /// The continue canvas.
  engine::Ref<engine::GameObject> gameOverCanvas;
  /// The try control, shown 2 s after the continue screen opens.
  engine::Ref<engine::GameObject> tryBtn;
  /// The game has been started once in this scene.
  bool gameStart = false;

  void OnEnable() override;
  /// Marks the game started: later visits show the continue screen (bound to the start control).
  void GameStart();

 private:
  engine::Routine ShowTryCRT();
  engine::Routine ShowIntersCRT();
};

/// Bindable actions: change to a state, change after an earned rewarded video, hide the big native
/// ad, show or hide the evolution runner's progress canvas.
class EffectChangeGameState : public engine::Behaviour {
 public:
  /// Target of `Execute` and of an earned rewarded video.
  engine::Ref<State> GameState;

  /// Makes `GameState` current.
  void Execute();
  /// Asks for a rewarded video; `GameState` becomes current on the code "1" only. The handler is
  /// owned by this component: once it is gone, a late result calls nothing.
  void WatchAdsExecute();
  /// Hides the big native ad, then shows the banner "0".
  void HideBigNative();
  /// `ShowSlider(true)`; asks no ad.
  void ShowBannerAds();
  /// In the evolution runner's scene only: shows or hides its progress canvas.
  void ShowSlider(bool show);

  /// The scene name, view object and child that `ShowSlider` acts on.
  static constexpr const char* SliderSceneName = "GameplayScene_Ferrowake_Glyphon";
  static constexpr const char* SliderViewName = "Ferrowake_Evolution_View";
  static constexpr const char* SliderChildName = "Progress Canvas (initially inactive) (1)";

 private:
  void OnRewarded(const std::string& code);
};

/// Each time it is enabled: hides `btn02` and shows it again after 3 s of real time.
class WaitShowBtn : public engine::Behaviour {
 public:
  /// The control shown after the wait.
  engine::Ref<engine::GameObject> btn02;

  void OnEnable() override;

 private:
  engine::Routine ShowCRT();
};
