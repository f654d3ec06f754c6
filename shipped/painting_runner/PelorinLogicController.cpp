// The painting runner's scene-wide controller.
#include "shipped/painting_runner/PelorinLogicController.h"

#include <string>

#include "components/colour/ColorPaletteDataSO.h"
#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "components/motion/FollowTargetTransformController.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/singletons/CameraManager.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "shipped/painting_runner/PelorinMPAreaController.h"
#include "shipped/painting_runner/PelorinPlayerMainController.h"
#include "shipped/painting_runner/PelorinPlayerPickupController.h"
#include "shipped/painting_runner/PelorinTutorialController.h"
#include "shipped/release/SDKManager.h"

namespace {
// The controller that woke last, per runtime.
struct LogicInstance : engine::RuntimeService {
  // Set in Awake and cleared in OnDestroy; empty when no controller is registered.
  engine::Ref<PelorinLogicController> value;
};
LogicInstance& InstanceSlot() { return engine::Runtime::Current().Service<LogicInstance>(); }
}  // namespace

engine::Ref<PelorinLogicController> PelorinLogicController::Instance() { return InstanceSlot().value; }

// Publishes the instance and connects input and the end area once, for the controller's whole
// life; the player they act on is made later, in Setup. Unset references are logged and the rest
// still runs.
void PelorinLogicController::Awake() {
  InstanceSlot().value = engine::Ref<PelorinLogicController>(this);
  if (GameplayBehaviourInputManagerDraggable* input = _inputController.get()) {
    input->OnDragChangedDeltaFromLastMove.AddListener(
        this, &PelorinLogicController::OnDragChangedDeltaFromLastMove);
    input->OnDragReleased.AddListener(this, &PelorinLogicController::OnDragEnd);
    input->OnDragReleased.AddListener(this, &PelorinLogicController::OnDragReleasedEndArea);
    input->OnDragPressed.AddListener(this, &PelorinLogicController::OnDragPressedEndArea);
    input->OnDragChangedNewPosition.AddListener(this, &PelorinLogicController::OnDragPositionChangeEndArea);
  } else {
    engine::Log::Error("PelorinLogicController - _inputController is not set; the player cannot steer", this);
  }
  if (PelorinMPAreaController* area = _mPAreaController.get())
    area->OnCantPass.AddListener([self = engine::Ref<PelorinLogicController>(this)](int ind) {
      // The lambda holds a Ref and tests it, so an event raised after this controller is gone does
      // nothing.
      if (self) self->GameWonIndexMP(ind);
    });
  else
    engine::Log::Error("PelorinLogicController - _mPAreaController is not set; a level cannot end", this);
  HideTapGesture();
}

void PelorinLogicController::OnDestroy() {
  // A newer controller may already have taken the slot, so it is cleared just when it still points
  // here.
  if (InstanceSlot().value.get() == this) InstanceSlot().value = {};
}

// At a multiple of five the result is an exclusive or: with `canChangeType` true the end type
// flips, with false it stays. At level 5, true and true give false. GameLost clears the flag, so
// retrying level 5 after a loss keeps the type already chosen there. Levels in between pass the
// type through.
bool PelorinLogicController::EndTypeForLevel(int levelIndex, bool canChangeType, bool useThrowingEnd) {
  if (levelIndex == 0) return true;
  if (levelIndex % 5 != 0) return useThrowingEnd;
  return canChangeType != useThrowingEnd;
}

// Each template serves five levels in a row, then the list wraps. With three templates, level 12
// gives 2 and level 17 gives 3 % 3 = 0. An empty list gives -1, which Setup treats as no template.
int PelorinLogicController::TemplateIndexForLevel(int levelIndex, int templateCount) {
  if (templateCount <= 0) return -1;
  return (levelIndex / 5) % templateCount;
}

// Prepares a level: settles the end type, makes the player from its template, points the camera
// follower at it and subscribes to its events. When no player can be made, both player references
// are cleared, so CanSteer turns input away.
void PelorinLogicController::Setup() {
  if (auto cm = CameraManager::Instance()) _camera = cm->CameraTransform;
  int level = 0;
  if (auto lm = LevelManager::Instance()) level = lm->CurrentLevelIndex();
  if (level < 0) level = 0;
  _levelFirstTouchExecuted = false;

  // End type: fixed at level 0, flipped at each later multiple of five after a win.
  UseThrowingEnd = EndTypeForLevel(level, _canChangeType, UseThrowingEnd);

  const int templateIndex = TemplateIndexForLevel(level, static_cast<int>(_playerTemplateList.size()));
  engine::GameObject* templ =
      templateIndex >= 0 ? _playerTemplateList[static_cast<std::size_t>(templateIndex)].get() : nullptr;
  if (!templ) {
    engine::Log::Error("PelorinLogicController - '" + gameObject()->name() +
                           "': no player template for level " + std::to_string(level) +
                           " (the template list is empty or its entry is missing); no player is made",
                       this);
    _playerMainController = {};
    _playerPickupController = {};
    return;
  }
  engine::GameObject* player = engine::Instantiate(templ);
  auto* main = player->GetComponent<PelorinPlayerMainController>();
  // The main controller may sit on the template's root or on one of its children.
  if (!main) main = player->GetComponentInChildren<PelorinPlayerMainController>(true);
  if (!main) {
    engine::Log::Error("PelorinLogicController - the player template '" + templ->name() +
                           "' has no PelorinPlayerMainController; no player is made",
                       this);
    // A copy without its main controller cannot be driven, so it is not left in the scene.
    engine::Destroy(player);
    _playerMainController = {};
    _playerPickupController = {};
    return;
  }
  _playerMainController = engine::Ref<PelorinPlayerMainController>(main);
  auto* stack = player->GetComponentInChildren<PelorinPlayerPickupController>(true);
  _playerPickupController = engine::Ref<PelorinPlayerPickupController>(stack);
  if (FollowTargetTransformController* follow = _followController.get())
    follow->set_Target(engine::Ref<engine::Transform>(main->TargetFollowTransform()));
  main->Setup();
  main->OnEndFirstTapExecuted.AddListener(this, &PelorinLogicController::HideTapGesture);
  if (stack) {
    // Added after `main->Setup()`, so changes raised within that call do not reach these two
    // handlers. From here on, each change of stack size adjusts both the zoom and the lateral
    // range.
    stack->OnSegmentChangeNumber.AddListener(this, &PelorinLogicController::UpdateCameraZoom);
    stack->OnSegmentChangeNumber.AddListener(this, &PelorinLogicController::UpdateXRange);
  }
}

// Undoes Setup: puts the camera back to its starting zoom and tilt, destroys the player and drops
// the references to it.
void PelorinLogicController::Unsetup(bool isQuittingGameplay) {
  if (auto cm = CameraManager::Instance()) cm->transform()->set_position(engine::Vector3(0, 0, 0));
  // Stopped before the camera is placed, or a running zoom would overwrite the reset position in
  // the next frame.
  StopRoutine(lerpCamCRT);
  lerpCamCRT = {};
  if (engine::Transform* cam = _camera.get()) {
    cam->set_localPosition(_startZoomPosition);
    cam->set_localRotation(engine::Quaternion::Euler(25, 0, 0));
  }
  if (PelorinPlayerMainController* main = _playerMainController.get()) engine::Destroy(main->gameObject());
  _playerMainController = {};
  _playerPickupController = {};
}

// Neighbouring pairs of palette entries share a type: 0 and 1 give value 0, 10 and 11 give value
// 5. Indices outside 0..11 fall back to Blue.
ColorTypeEnum PelorinLogicController::GetColorEnumFromIndex(int ind) {
  if (ind >= 0 && ind < 12) return static_cast<ColorTypeEnum>(ind / 2);
  return ColorTypeEnum::Blue;
}

// The colour comes from the palette and the type from the index alone, so the order of palette
// entries has to match the pairs in GetColorEnumFromIndex.
std::pair<engine::Color, ColorTypeEnum> PelorinLogicController::GetColorWithIndex(int i) const {
  const ColorPaletteDataSO* palette = ColorPalette.get();
  engine::Color c = engine::Color::white();
  if (!palette || palette->Count() == 0) {
    engine::Log::Error("PelorinLogicController - '" + gameObject()->name() +
                           "': the colour palette is missing or empty; white is used",
                       this);
    return {c, ColorTypeEnum::Blue};
  }
  return {palette->GetColor(i), GetColorEnumFromIndex(i)};
}

std::pair<engine::Color, ColorTypeEnum> PelorinLogicController::GetRandomColor() const {
  const ColorPaletteDataSO* palette = ColorPalette.get();
  const int count = palette ? palette->Count() : 0;
  // Index 0 is not read from an empty palette; the call is made for its error message and white
  // fallback.
  if (count == 0) return GetColorWithIndex(0);
  return GetColorWithIndex(engine::Random::Range(0, count));
}

// Records the win first, so that the next Setup at a multiple of five may flip the end type, then
// stops the player, starts the ads and reports to the gameplay manager.
void PelorinLogicController::GameWon() {
  _canChangeType = true;
  if (PelorinPlayerMainController* main = _playerMainController.get()) main->Stop();
  EndShowAds();
  if (auto gm = GameplayManager::Instance()) gm->GameWon();
}

// Reached from the end area's OnCantPass event. It ends the level like GameWon, but without
// calling EndShowAds.
void PelorinLogicController::GameWonIndexMP(int ind) {
  _canChangeType = true;
  if (PelorinPlayerMainController* main = _playerMainController.get()) main->Stop();
  if (auto gm = GameplayManager::Instance()) gm->GameWon();
}

// Clearing the flag keeps the end type the same when the level is set up again. The player dies
// here rather than just stopping.
void PelorinLogicController::GameLost() {
  _canChangeType = false;
  if (PelorinPlayerMainController* main = _playerMainController.get()) main->Die();
  EndShowAds();
  if (auto gm = GameplayManager::Instance()) gm->GameOver();
}

void PelorinLogicController::ShowTapGesture() {
  if (auto tutorial = PelorinTutorialController::Instance()) tutorial->ShowTapTutorial();
}

// Just raises the event; hiding the gesture is up to its listeners. Awake calls it as well, so it
// also fires before any touch.
void PelorinLogicController::HideTapGesture() { OnFirstTouchEnd.Invoke(); }

void PelorinLogicController::UpdateCameraZoom(int segNumber) {
  engine::Vector3 target =
      engine::Vector3::Lerp(_startZoomPosition, _endZoomPosition, static_cast<float>(segNumber) / 15.0f);
  // Quick changes in stack size would otherwise leave several routines pulling the camera to
  // different targets.
  StopRoutine(lerpCamCRT);
  lerpCamCRT = StartRoutine(LerpCamera(target));
}

engine::Routine PelorinLogicController::LerpCamera(engine::Vector3 target) {
  float t = 0;
  while (t < _moveDuration) {
    // Looked up again each frame, because the camera can disappear while the routine waits.
    engine::Transform* cam = _camera.get();
    if (!cam) co_return;
    float w = MoveCurve ? MoveCurve->Evaluate(t / _moveDuration) : t / _moveDuration;
    // Blends from the current position, so a new target is approached from wherever the last zoom
    // stopped.
    cam->set_localPosition(engine::Vector3::Lerp(cam->localPosition(), target, w));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (engine::Transform* cam = _camera.get()) cam->set_localPosition(target);
}

void PelorinLogicController::UpdateXRange(int segAmount) {
  if (PelorinPlayerMainController* main = _playerMainController.get()) main->SetMovementRange(segAmount);
}

// Swaps the banner for the big native ad at once; the interstitial follows 1.5 s later from its
// own routine.
void PelorinLogicController::EndShowAds() {
  SDKManager::Instance()->HidenBanner();
  SDKManager::Instance()->ShowBigNative();
  StartRoutine(ShowInterAds(1.5f));
}

engine::Routine PelorinLogicController::ShowInterAds(float waitTime) {
  // Waits by the real-time clock instead of adding up frame times, so the delay does not depend on
  // game time.
  const float start = engine::Time::realtimeSinceStartup();
  while (engine::Time::realtimeSinceStartup() - start < waitTime) co_await engine::NextFrame();
  SDKManager::Instance()->ShowInters();
}

// The input handlers below test this before using `_playerMainController`, which is empty before
// Setup and after Unsetup.
bool PelorinLogicController::CanSteer() const {
  auto gm = GameplayManager::Instance();
  return gm && gm->IsInGameplay() && _playerMainController;
}

void PelorinLogicController::OnDragChangedDeltaFromLastMove(engine::Vector3 delta) {
  if (!CanSteer()) return;
  // Two first touches are tracked: this flag is not reset by Setup, while the level flag is, so
  // OnLevelFirstTouch can fire once per Setup. Both are set before their event is raised, so a
  // nested drag does not raise it again.
  if (!_firstTouchExecuted) {
    _firstTouchExecuted = true;
    OnFirstTouch.Invoke();
  }
  if (!_levelFirstTouchExecuted) {
    _levelFirstTouchExecuted = true;
    OnLevelFirstTouch.Invoke();
  }
  // Dividing by the screen width makes steering independent of resolution: 108 pixels on a width
  // of 1080 give 0.1.
  _playerMainController->Move(delta.x / static_cast<float>(engine::Screen::width()));
}

// Runs on the same release as OnDragReleasedEndArea: this one clears the steering delta, the other
// ends the end-area drag.
void PelorinLogicController::OnDragEnd() {
  if (!CanSteer()) return;
  _playerMainController->ResetMoveDelta();
}

void PelorinLogicController::OnDragPressedEndArea(engine::Vector3 position) {
  if (!CanSteer()) return;
  _playerMainController->EndAreaDragStarted(position);
}

void PelorinLogicController::OnDragReleasedEndArea() {
  if (!CanSteer()) return;
  _playerMainController->EndAreaDragStopped();
}

void PelorinLogicController::OnDragPositionChangeEndArea(engine::Vector3 position) {
  if (!CanSteer()) return;
  _playerMainController->EndAreaDragPositionChange(position);
}

// Registers the scene settings and the methods that can be reached by name. The player references
// and first-touch flags are not listed; they are set while the game runs.
ENGINE_REGISTER_TYPE(PelorinLogicController) {
  using C = PelorinLogicController;
  type.Base<GameplayBehaviourBase>();
  type.Field("ColorPalette", &C::ColorPalette);
  type.Field("_playerTemplateList", &C::_playerTemplateList);
  type.Field("_followController", &C::_followController);
  type.Field("_inputController", &C::_inputController);
  type.Field("_mPAreaController", &C::_mPAreaController);
  type.Field("_endZoomPosition", &C::_endZoomPosition);
  type.Field("_startZoomPosition", &C::_startZoomPosition);
  type.Field("_camera", &C::_camera);
  type.Field("UseThrowingEnd", &C::UseThrowingEnd);
  type.Field("MoveCurve", &C::MoveCurve);
  type.Field("_moveDuration", &C::_moveDuration);
  type.Field("_canChangeType", &C::_canChangeType);
  type.Method("GameWon", &C::GameWon);
  type.Method("GameWonIndexMP", &C::GameWonIndexMP);
  type.Method("GameLost", &C::GameLost);
  type.Method("ShowTapGesture", &C::ShowTapGesture);
  type.Method("HideTapGesture", &C::HideTapGesture);
  type.Method("EndShowAds", &C::EndShowAds);
}
