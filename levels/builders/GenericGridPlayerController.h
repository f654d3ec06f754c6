// The grid player: turns swipes into slides across the board, up to the cell before the next
// obstacle, and tells every cell it passes that it was crossed.
#pragma once

#include <string>
#include <vector>

#include "components/input/SwipeDirection.h"
#include "components/input/SwipeGestureRecognizer.h"
#include "core/utilities/VectorUtilityZyr.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"
#include "levels/builders/GenericGridLevelController.h"
#include "levels/builders/GenericGridMovementController.h"
#include "levels/builders/GridElementBase.h"

/// What the grid player is doing (stored numbers 0…1).
enum class GridPlayerStateEnum {
  /// Waiting for a swipe.
  Idle = 0,
  /// Sliding, or waiting out the delay after a slide; swipes are ignored.
  Moving = 1,
};

/// Game code calls `Setup` with the start cell (after the grid builder's `Setup`) and sets
/// `CanMove`. Swipes arrive from the recogniser's update; the slide and the crossing run as
/// routines. A slide goes along the swipe's grid axis (`Up` x − 1, `Down` x + 1, `Right` y + 1,
/// `Left` y − 1) to the cell before the obstacle the ray finds; it also ends, with a warning that
/// names the cells, before the board's edge, before an empty cell and before a tile on an obstacle
/// layer, so a board that fails to close a slide never sends the player off the board. Positions
/// are world positions.
class GenericGridPlayerController : public engine::Behaviour {
 public:
  /// The player's transform while set up.
  engine::Ref<engine::Transform> _myTransform;
  /// The slide of this player (its own object's when empty at `Setup`).
  engine::Ref<GenericGridMovementController> _movementController;
  /// The scene's grid builder, found at `Setup`.
  engine::Ref<GenericGridLevelController> _levelController;
  /// Layers of the obstacles' colliders (and of obstacle tiles).
  engine::LayerMask _obstacleLayer;
  /// World length of the obstacle ray.
  float _maxMovementDistance = 50.0f;
  /// The player's cell.
  Vector2Int _playerCurrentCoordinates;
  /// The running slide's end cell; (0, 0) between slides.
  Vector2Int _currentCoordinateTarget;
  /// The running slide's crossed tiles in travel order (the start cell left out, the end included).
  std::vector<engine::Ref<GridElementBase>> _elementsOnWay;
  /// The obstacle tile the last ray hit.
  engine::Ref<GridElementBase> _lastElementOnWay;
  /// The running crossing routine.
  engine::RoutineHandle _interactWithElementsOnWayCRT;
  /// Swipes are taken only while set.
  bool _canMove = false;
  /// Raised whenever `CurrentPlayerState` changes.
  engine::WiredEvent<> OnStateChanged;

  /// Swipes are taken only while true.
  bool CanMove() const { return _canMove; }
  /// Allows or stops taking swipes (a running slide goes on).
  void set_CanMove(bool value) { _canMove = value; }
  /// The current state.
  GridPlayerStateEnum CurrentPlayerState() const { return _currentPlayerState; }
  /// Stores a different state and raises `OnStateChanged`; the same state changes nothing.
  void set_CurrentPlayerState(GridPlayerStateEnum value);

  /// Starts on `elementCordinate`: finds the builder, state `Idle`, listens to the recogniser's
  /// swipes and to the slide's start and finish (a second call replaces the first's listeners).
  virtual void Setup(Vector2Int elementCordinate);
  /// Stops the crossing and the slide routine and removes every listener.
  virtual void Unsetup();
  /// The end cell becomes the current cell; the target goes to (0, 0), the crossed list empties.
  virtual void ResetTempValues();

  /// One swipe: ignored while `Moving` or while `CanMove` is false; otherwise starts a slide.
  void OnSwipeCallback(SwipeDirection dir);
  /// The slide finished: state `Idle`.
  void MovementFinishCallback();
  /// Starts the crossing routine "InteractWithElementsOnWayCRT" (from the slide's start).
  void InteractWithElementsOnWay();
  /// Tells each crossed tile in order, one cell's travel time apart, the first at once.
  engine::Routine InteractWithElementsOnWayCRT();

  /// The world direction of a swipe: `Up` −x, `Down` +x, `Right` +z, `Left` −z (other values: `Up`).
  static engine::Vector3 DirectionOf(SwipeDirection dir);

  /// Removes the listeners when destroyed (not while the application quits).
  void OnDestroy() override;
  /// Marks the quit, so that destruction leaves the listeners alone.
  void OnApplicationQuit() override { _isQuitting = true; }

 private:
  void Unsubscribe();
  bool IsObstacleTile(const GridElementBase* tile) const;

  GridPlayerStateEnum _currentPlayerState = GridPlayerStateEnum::Idle;
  engine::Ref<SwipeGestureRecognizer> _recognizer;
  engine::Ref<GenericGridMovementController> _listenedMovement;
  engine::ListenerId _movementStartListener = 0;
  bool _isQuitting = false;
};

ENGINE_ENUM_NAME(GridPlayerStateEnum, "GridPlayerStateEnum")
