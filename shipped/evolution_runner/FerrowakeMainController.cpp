// The evolution runner's level behaviour.
#include "shipped/evolution_runner/FerrowakeMainController.h"

#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "core/gameplay/GameplayManager.h"
#include "core/states/State.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"

// Runs the player's life within a level: `Setup` spawns it, hangs the camera rig on it, starts its
// movement and its stage logic, and enters the game state. Drags reach the player through the
// listener added here, for as long as `_playerInstance` is set. `Stop` frees the camera where it
// stands, and `Unsetup` resets the rig and destroys the player, so the next `Setup` starts from an
// empty reference.
void FerrowakeMainController::Awake() {
  if (_inputController)
    _inputController->OnDragChangedDeltaFromLastMove.AddListener(this, &FerrowakeMainController::OnDragDelta);
  else
    engine::Log::Error("FerrowakeMainController - _inputController is not set; the player cannot steer",
                       this);
}

void FerrowakeMainController::OnDragDelta(engine::Vector3 delta) {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  // Drags outside Gameplay must not get through, because `MoveDeltaXLocal` also starts the run.
  if (!manager || !manager->IsInGameplay() || !_playerInstance) return;
  // Pixels become a share of the screen width, so steering feels the same at any resolution: 108
  // pixels on a 1080 wide screen give 0.1.
  _playerInstance->MoveDeltaXLocal(delta.x / static_cast<float>(engine::Screen::width()));
}

void FerrowakeMainController::Setup() {
  if (!_playerTemplate) {
    engine::Log::Error("FerrowakeMainController - _playerTemplate is not set; no player", this);
    return;
  }
  const engine::Vector3 spawn =
      _playerSpawnPosition ? _playerSpawnPosition->position() : engine::Vector3::zero();
  engine::GameObject* player =
      engine::Instantiate(_playerTemplate.get(), spawn, engine::Quaternion::identity());
  _playerInstance = engine::Ref<FerrowakePlayerController>(player->GetComponent<FerrowakePlayerController>());
  if (!_playerInstance) {
    engine::Log::Error("FerrowakeMainController - the player template has no FerrowakePlayerController",
                       this);
    return;
  }
  if (CameraRootTransform && _playerInstance->CurveAlignedTransform) {
    CameraRootTransform->SetParent(_playerInstance->CurveAlignedTransform.get(), false);
    // The rig's own pose is cleared so that it sits exactly on the player's curve frame, wherever
    // the last level left it.
    CameraRootTransform->set_localPosition(engine::Vector3::zero());
    CameraRootTransform->set_localRotation(engine::Quaternion::identity());
  }
  _playerInstance->Setup(_levelController.get());
  if (auto* evolution = player->GetComponent<FerrowakePlayerEvolutionController>()) evolution->Setup();
  // Entered last, so that whatever reacts to the state finds the player placed on the track and
  // its stages loaded.
  if (GameState) GameState->ChangeToThisState();
}

void FerrowakeMainController::Stop() {
  if (CameraRootTransform) CameraRootTransform->SetParent(nullptr, true);
}

void FerrowakeMainController::Unsetup(bool isQuittingGameplay) {
  if (CameraRootTransform) {
    // The rig must leave the player's hierarchy before the `Destroy` below, or it would go with
    // the player. The check covers an `Unsetup` without a `Stop` before it.
    if (CameraRootTransform->parent()) CameraRootTransform->SetParent(nullptr, true);
    CameraRootTransform->set_position(engine::Vector3::zero());
    CameraRootTransform->set_rotation(engine::Quaternion::identity());
  }
  if (_playerInstance) engine::Destroy(_playerInstance->gameObject());
  // From here `OnDragDelta` ignores drags until the next `Setup`.
  _playerInstance = {};
}

ENGINE_REGISTER_TYPE(FerrowakeMainController) {
  using C = FerrowakeMainController;
  type.Base<GameplayBehaviourBase>();
  type.Field("_playerTemplate", &C::_playerTemplate);
  type.Field("CameraRootTransform", &C::CameraRootTransform);
  type.Field("_playerSpawnPosition", &C::_playerSpawnPosition);
  type.Field("_levelController", &C::_levelController);
  type.Field("_inputController", &C::_inputController);
  type.Field("_playerInstance", &C::_playerInstance);
  type.Field("GameState", &C::GameState);
}
