// The painting runner's scene-wide controller: drag wiring, the player of each level, the end
// type, the camera and lane width by stack size, the palette's colour kinds, and the level's end
// with the end-of-level ads.
#pragma once

#include <utility>
#include <vector>

#include "core/events/SafeEvent.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "shipped/painting_runner/ColorTypeEnum.h"

namespace engine {
class Transform;
}
class ColorPaletteDataSO;
class FollowTargetTransformController;
class GameplayBehaviourInputManagerDraggable;
class PelorinMPAreaController;
class PelorinPlayerMainController;
class PelorinPlayerPickupController;

/// Listed in the scene's behaviour list after the lane builder and before the end area.
class PelorinLogicController : public GameplayBehaviourBase {
 public:
  /// The controller that woke last.
  static engine::Ref<PelorinLogicController> Instance();

  /// Palette of brushes and pickups.
  engine::Ref<ColorPaletteDataSO> ColorPalette;
  /// Player templates; the template changes every five levels, the list cycled.
  std::vector<engine::Ref<engine::GameObject>> _playerTemplateList;
  engine::Ref<FollowTargetTransformController> _followController;
  engine::Ref<GameplayBehaviourInputManagerDraggable> _inputController;
  engine::Ref<PelorinMPAreaController> _mPAreaController;
  /// Camera local position for a stack of 15 or more.
  engine::Vector3 _endZoomPosition{0, 8, -14.75f};
  /// Camera local position for an empty stack, and the reset position.
  engine::Vector3 _startZoomPosition{0, 5, -8};
  engine::Ref<engine::Transform> _camera;
  /// End type of the current level: true for the throwing end.
  bool UseThrowingEnd = true;
  engine::AnimationCurvePtr MoveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _moveDuration = 0.5f;
  engine::Ref<PelorinPlayerMainController> _playerMainController;
  engine::Ref<PelorinPlayerPickupController> _playerPickupController;
  bool _firstTouchExecuted = false;
  /// True after a won level, false after a lost one; gates the change of end type.
  bool _canChangeType = true;
  /// Once, at the first steering move of the scene's lifetime.
  SafeEvent<> OnFirstTouch;
  /// At the first steering move of each level (the hints of a replayed level hide too).
  SafeEvent<> OnLevelFirstTouch;
  /// Set by the current level's first steering move; cleared at each set-up.
  bool _levelFirstTouchExecuted = false;
  /// The tap hint is to be hidden.
  SafeEvent<> OnFirstTouchEnd;
  engine::RoutineHandle lerpCamCRT;

  void Awake() override;
  void OnDestroy() override;
  void Setup() override;
  void Unsetup(bool isQuittingGameplay) override;

  ColorPaletteDataSO* GetColorPalette() const { return ColorPalette.get(); }
  /// Palette entry i and its kind.
  std::pair<engine::Color, ColorTypeEnum> GetColorWithIndex(int i) const;
  /// A uniformly random palette entry and its kind.
  std::pair<engine::Color, ColorTypeEnum> GetRandomColor() const;
  /// i / 2 for i from 0 to 11, `Blue` otherwise.
  static ColorTypeEnum GetColorEnumFromIndex(int ind);
  /// End type of level `levelIndex` given the last one and the gate: the throwing end at 0, kept off the
  /// multiples of 5, flipped at a later multiple of 5 while `canChangeType` is set.
  static bool EndTypeForLevel(int levelIndex, bool canChangeType, bool useThrowingEnd);
  /// Template index for a level: (level / 5) mod count.
  static int TemplateIndexForLevel(int levelIndex, int templateCount);

  /// A won level with the end-of-level ads.
  void GameWon();
  /// A won level at a multiplier block, without ads.
  void GameWonIndexMP(int ind);
  /// A lost level with the end-of-level ads (bound in the editor).
  void GameLost();
  /// Asks the scene's tutorial (when it has one) to show the tap hint.
  void ShowTapGesture();
  /// Raises `OnFirstTouchEnd`.
  void HideTapGesture();
  void UpdateCameraZoom(int segNumber);
  void UpdateXRange(int segAmount);
  /// Banner hidden, big native ad, interstitial 1.5 s of real time later.
  void EndShowAds();
  engine::Routine ShowInterAds(float waitTime);
  engine::Routine LerpCamera(engine::Vector3 target);

  void OnDragChangedDeltaFromLastMove(engine::Vector3 delta);
  void OnDragEnd();
  void OnDragPressedEndArea(engine::Vector3 position);
  void OnDragReleasedEndArea();
  void OnDragPositionChangeEndArea(engine::Vector3 position);

 private:
  bool CanSteer() const;
};
