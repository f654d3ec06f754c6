// The evolution runner's level behaviour: spawns the player of each level, hangs the camera rig
// on it, sets it up on the curve-lane track and forwards the drags to it.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class FerrowakePlayerController;
class GameplayBehaviourInputManagerDraggable;
class Orvask2LevelController;
class State;

/// Listed after the `Orvask2LevelController` and before the camera and saturation controllers.
class FerrowakeMainController : public GameplayBehaviourBase {
 public:
  /// The player template (with a `FerrowakePlayerController` and a `FerrowakePlayerEvolutionController`).
  engine::Ref<engine::GameObject> _playerTemplate;
  /// Root of the camera rig, hung under the player during a level.
  engine::Ref<engine::Transform> CameraRootTransform;
  /// Its world position is the spawn position.
  engine::Ref<engine::Transform> _playerSpawnPosition;
  /// The curve-lane level.
  engine::Ref<Orvask2LevelController> _levelController;
  /// The drag input.
  engine::Ref<GameplayBehaviourInputManagerDraggable> _inputController;
  /// The player spawned by the last `Setup`.
  engine::Ref<FerrowakePlayerController> _playerInstance;
  /// Entered at the end of `Setup` (optional).
  engine::Ref<State> GameState;

  /// Listens to the drag input.
  void Awake() override;
  /// Spawns and sets up the player, then enters `GameState`.
  void Setup() override;
  /// Detaches the camera rig, keeping its world pose.
  void Stop() override;
  /// Puts the camera rig back at the origin and destroys the player.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  // Forwards a drag step (pixels since the last move) to the player while in Gameplay.
  void OnDragDelta(engine::Vector3 delta);
};
