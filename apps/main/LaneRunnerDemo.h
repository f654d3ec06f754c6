// The lane-runner demo the main program plays until the shipped games are wired in: a game scene
// built from the framework's own pieces (game machine, gameplay manager, level manager with lane
// texts from content/resources/levels/lane_runner, straight-lane builder, drag input, lane mover,
// camera follower), the small rules that make it a game, and an autopilot that steers by drags.
#pragma once

#include <string>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class GenericStraightRunnerLevelController;
class GenericStraightRunnerMovementController;
class GameplayBehaviourInputManagerDraggable;

namespace demo {

/// The runner's rules: steering from the drag, coins, blocks and the finish line. A gameplay
/// behaviour, so it runs between the level's set-up and its stop.
class LaneRunnerRules : public GameplayBehaviourBase {
 public:
  /// Builds the level; its `InstanceList` is what the player can hit.
  engine::Ref<GenericStraightRunnerLevelController> Builder;
  /// Moves the player.
  engine::Ref<GenericStraightRunnerMovementController> Mover;
  /// Raises the drag events that steer.
  engine::Ref<GameplayBehaviourInputManagerDraggable> Input;
  /// The player; back at the start at every set-up.
  engine::Ref<engine::Transform> Player;
  /// Reaching its z wins the level.
  engine::Ref<engine::Transform> FinishLine;
  /// World x the player moves for a drag across the whole screen width.
  float SwerveWidth = 6.0f;
  /// Half the size of the player's and an object's footprint on x and z (world units).
  float HitHalfSize = 0.45f;
  /// Coins collected in the current level.
  int Coins = 0;

  /// Listens to the drag.
  void Awake() override;
  /// Back to the start, coins to 0, the mover on.
  void Setup() override;
  /// The mover off.
  void Stop() override;
  /// Nothing is left to undo once stopped.
  void Unsetup(bool isQuittingGameplay) override {}
  /// While the level is played: coins, blocks and the finish line.
  void Update() override;

 private:
  void OnDragDelta(engine::Vector3 delta);
  bool _playing = false;
};

/// Plays the demo headless: taps through the menu, steers around blocks with scripted drags and
/// goes on after each result, logging one line per finished level.
class LaneRunnerAutopilot : public engine::Behaviour {
 public:
  /// The rules, read for the level layout and the player.
  engine::Ref<LaneRunnerRules> Rules;
  /// World units ahead of the player within which a block makes it change lanes.
  float LookAhead = 4.0f;
  /// Seconds between a result and going on.
  float ResultPause = 0.75f;
  /// Levels finished so far (won or lost).
  int LevelsFinished = 0;
  /// Levels won so far.
  int LevelsWon = 0;

  /// Every frame: starts play from the menu, goes on after a result, steers during play.
  void Update() override;

 private:
  void Steer();
  bool IsLaneFree(float laneX, float playerZ) const;
  float FreeLaneX(float playerX, float playerZ) const;
  float _resultTime = -1.0f;
  float _targetX = 0.0f;
  float _goalX = 0.0f;
  float _plannedX = 0.0f;
  bool _dragging = false;
  int _framesInPlay = 0;
};

/// Builds the demo scene (the build list's only scene); the level texts are read from
/// content/resources/levels/lane_runner. Returns false when no level text was found.
bool BuildLaneRunnerScene();

}  // namespace demo
