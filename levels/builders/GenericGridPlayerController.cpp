// The grid player: the obstacle ray, the walk to the end cell, the slide and the crossing.
#include "levels/builders/GenericGridPlayerController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

// Turns a swipe into one straight slide over the board and reports the crossed tiles. A swipe
// casts a ray for the next obstacle, walks the board up to the cell before it and hands the end
// position to the movement controller. That controller's start event launches a routine that calls
// `OnInteract` on the crossed tiles in step with the slide; its finish event returns the state to
// `Idle` and makes the end cell the current one. The target cell and the crossed list carry the
// slide from swipe to finish. Swipes do nothing until `Setup` has run.
std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

bool Same(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Each component is exactly -1, 0 or 1, which lets `OnSwipeCallback` cast x and z to int and use
// them as a grid step.
engine::Vector3 GenericGridPlayerController::DirectionOf(SwipeDirection dir) {
  switch (dir) {
    case SwipeDirection::Down:
      return engine::Vector3(1, 0, 0);
    case SwipeDirection::Right:
      return engine::Vector3(0, 0, 1);
    case SwipeDirection::Left:
      return engine::Vector3(0, 0, -1);
    case SwipeDirection::Up:
    default:
      return engine::Vector3(-1, 0, 0);
  }
}

void GenericGridPlayerController::set_CurrentPlayerState(GridPlayerStateEnum value) {
  if (value == _currentPlayerState) return;
  // Stored before the event is raised, so a listener that reads the state sees the new one.
  _currentPlayerState = value;
  OnStateChanged.Invoke();
}

void GenericGridPlayerController::Setup(Vector2Int elementCordinate) {
  // Drops the listeners of an earlier `Setup` first; otherwise one swipe or finish would be
  // handled twice.
  Unsubscribe();
  _levelController = engine::FindObjectOfType<GenericGridLevelController>();
  _myTransform = transform();
  _playerCurrentCoordinates = elementCordinate;
  set_CurrentPlayerState(GridPlayerStateEnum::Idle);
  if (!_levelController) {
    engine::Log::Error(
        "GenericGridPlayerController - no GenericGridLevelController in the scene; swipes move nothing",
        this);
  } else if (!_levelController->IsInsideGrid(elementCordinate)) {
    engine::Log::Warning(
        "GenericGridPlayerController - start cell " + CellText(elementCordinate) + " is not on the board",
        this);
  }

  _recognizer = SwipeGestureRecognizer::Instance();
  if (_recognizer) {
    _recognizer->OnSwipeCompleted.AddListener(this, &GenericGridPlayerController::OnSwipeCallback);
  } else {
    engine::Log::Error(
        "GenericGridPlayerController - no SwipeGestureRecognizer in the scene; swipes move nothing", this);
  }

  if (!_movementController) _movementController = GetComponent<GenericGridMovementController>();
  if (!_movementController) {
    engine::Log::Error("GenericGridPlayerController - no GenericGridMovementController; swipes move nothing",
                       this);
    return;
  }
  // Remembers the controller that was really subscribed to: `_movementController` is a public
  // field and may be replaced, while `Unsubscribe` must remove the listeners from this one.
  _listenedMovement = _movementController;
  // The slide's start is an editor-wired event: the listener holds the player weakly.
  engine::Ref<GenericGridPlayerController> self(this);
  // A lambda cannot be removed by object and method as the other listeners are, so its id is kept
  // for `Unsubscribe`.
  _movementStartListener = _movementController->OnMovementStart.AddListener([self] {
    if (self) self->InteractWithElementsOnWay();
  });
  _movementController->OnMovementFinish.AddListener(this,
                                                    &GenericGridPlayerController::MovementFinishCallback);
  _movementController->OnMovementFinish.AddListener(this, &GenericGridPlayerController::ResetTempValues);
}

void GenericGridPlayerController::Unsubscribe() {
  if (_recognizer)
    _recognizer->OnSwipeCompleted.RemoveListener(this, &GenericGridPlayerController::OnSwipeCallback);
  _recognizer = nullptr;
  if (_listenedMovement) {
    _listenedMovement->OnMovementStart.RemoveListener(_movementStartListener);
    _listenedMovement->OnMovementFinish.RemoveListener(this,
                                                       &GenericGridPlayerController::MovementFinishCallback);
    _listenedMovement->OnMovementFinish.RemoveListener(this, &GenericGridPlayerController::ResetTempValues);
  }
  _listenedMovement = nullptr;
  _movementStartListener = 0;
}

void GenericGridPlayerController::Unsetup() {
  // The name must match the one given to `StartRoutine` in `InteractWithElementsOnWay`, or the
  // crossing would go on after the teardown.
  StopRoutine("InteractWithElementsOnWayCRT");
  Unsubscribe();
  if (_movementController) _movementController->Unsetup();
  // With no transform `OnSwipeCallback` returns early. The state is left as it is; the next
  // `Setup` sets it to `Idle`.
  _myTransform = nullptr;
}

void GenericGridPlayerController::OnDestroy() {
  if (!_isQuitting) Unsubscribe();
}

// Tests the bit of the tile's own layer in the mask: layer 8 gives 1 << 8 = 256, which matches a
// mask holding 256. The ray tests the collider's layer instead, and that collider may sit on a
// child of the tile.
bool GenericGridPlayerController::IsObstacleTile(const GridElementBase* tile) const {
  const int layer = tile->gameObject()->layer();
  return (_obstacleLayer.value & (1 << layer)) != 0;
}

void GenericGridPlayerController::OnSwipeCallback(SwipeDirection dir) {
  if (_currentPlayerState == GridPlayerStateEnum::Moving || !_canMove) return;
  if (!_myTransform || !_levelController || !_movementController) return;  // not set up
  const engine::Vector3 direction = DirectionOf(dir);
  // World x is the grid's x and world z the grid's y, so `Right` (0, 0, 1) becomes the step (0,
  // 1).
  const Vector2Int step{static_cast<int>(direction.x), static_cast<int>(direction.z)};
  const Vector2Int start = _playerCurrentCoordinates;

  // The obstacle the ray meets; its cell less one step is where the slide ends.
  bool hasObstacle = false;
  Vector2Int obstacle{-1, -1};
  engine::RaycastHit hit;
  // The ray runs level, half a unit above the player's position, so colliders that end below that
  // height are not met.
  const engine::Vector3 origin = _myTransform->position() + engine::Vector3(0.0f, 0.5f, 0.0f);
  if (engine::Physics::Raycast(origin, direction, hit, _maxMovementDistance, _obstacleLayer.value,
                               engine::QueryTriggerInteraction::Collide)) {
    // The collider may belong to a child of the tile. A hit with no `GridElementBase` above it
    // counts as no obstacle, and the walk below decides alone where the slide ends.
    if (GridElementBase* tile = hit.collider()->GetComponentInParent<GridElementBase>()) {
      _lastElementOnWay = tile;
      obstacle = tile->ElementCordinate;
      hasObstacle = true;
    }
  }
  // For an obstacle in (2, 5) and the step (0, 1) this is (2, 4); a player in (2, 1) then crosses
  // (2, 2), (2, 3) and (2, 4). Without an obstacle the value is not used.
  const Vector2Int wanted{obstacle.x - step.x, obstacle.y - step.y};

  // Walk the board cell by cell towards it: the slide never leaves the board, never crosses an
  // empty cell and never runs through an obstacle tile, whatever the ray found.
  _elementsOnWay.clear();
  Vector2Int cell = start;
  std::string stop;
  // A player already next to the obstacle starts on the wanted cell, so the loop body never runs
  // and the slide has zero cells.
  while (!(hasObstacle && Same(cell, wanted))) {
    const Vector2Int next{cell.x + step.x, cell.y + step.y};
    if (hasObstacle && Same(next, obstacle)) break;
    GridElementBase* tile = _levelController->GetElement(next);
    // The edge is tested before the missing tile, so that leaving the board is reported as the
    // edge and not as an empty cell.
    if (!_levelController->IsInsideGrid(next)) {
      stop = hasObstacle ? "the edge of the board" : "the edge of the board, with no obstacle on the way";
    } else if (!tile) {
      stop = "the empty cell " + CellText(next);
    } else if (IsObstacleTile(tile)) {
      if (!hasObstacle) break;  // an obstacle out of the ray's reach closes the slide as well
      stop = "the obstacle tile in " + CellText(next);
    }
    if (!stop.empty()) break;
    cell = next;
    _elementsOnWay.emplace_back(tile);
  }
  if (!stop.empty())
    engine::Log::Warning("GenericGridPlayerController - the slide " + engine::EnumValueName(dir) + " from " +
                             CellText(start) + " stops in " + CellText(cell) + ", before " + stop,
                         this);
  // `ResetTempValues` reads this when the slide finishes; until then the player's cell remains the
  // start cell.
  _currentCoordinateTarget = cell;

  const GridElementBase* target = _levelController->GetElement(cell);
  const engine::Vector3 endPos = target ? target->transform()->position() : _myTransform->position();
  // The target and the crossed list have to be complete by now, because the movement's start event
  // leads to the routine that copies the list.
  _movementController->MoveTo(endPos, dir, static_cast<int>(_elementsOnWay.size()));
  set_CurrentPlayerState(GridPlayerStateEnum::Moving);
}

void GenericGridPlayerController::InteractWithElementsOnWay() {
  if (!gameObject()->activeInHierarchy()) return;  // an inactive object runs no routine
  _interactWithElementsOnWayCRT =
      StartRoutine("InteractWithElementsOnWayCRT", InteractWithElementsOnWayCRT());
}

engine::Routine GenericGridPlayerController::InteractWithElementsOnWayCRT() {
  // One cell's travel time apart; a copy, so that the slide's end emptying the list changes nothing here.
  const std::vector<engine::Ref<GridElementBase>> elements = _elementsOnWay;
  const float step = _movementController ? _movementController->SecondsPerCell() : 0.0f;
  // Each tile is due at its own time from the slide's start: waits end on frame boundaries, and
  // chained waits would let the crossings fall further behind the player with every cell.
  const float start = engine::Time::time();
  for (std::size_t k = 0; k < elements.size(); ++k) {
    // A tile whose reference has become empty during the slide is skipped, and the later ones keep
    // their times.
    if (elements[k]) elements[k]->OnInteract();
    // With 0.2 s per cell the third tile is due 0.4 s after the start; if the wait before it
    // begins at 0.21 s, it lasts 0.19 s.
    co_await engine::WaitForSeconds(start + step * static_cast<float>(k + 1) - engine::Time::time());
  }
}

void GenericGridPlayerController::MovementFinishCallback() {
  set_CurrentPlayerState(GridPlayerStateEnum::Idle);
}

// Relies on a target set by a swipe: a call without a new slide would put the player in (0, 0).
void GenericGridPlayerController::ResetTempValues() {
  _playerCurrentCoordinates = _currentCoordinateTarget;
  _currentCoordinateTarget = Vector2Int{0, 0};
  _elementsOnWay.clear();
}

ENGINE_ENUM_VALUES(GridPlayerStateEnum, Idle, Moving)

ENGINE_REGISTER_TYPE(GenericGridPlayerController) {
  using C = GenericGridPlayerController;
  type.Base<engine::Behaviour>();
  // The player's cells, the crossed tiles and the state are not registered; `Setup` and the swipes
  // fill them at run time.
  type.Field("_movementController", &C::_movementController);
  type.Field("_obstacleLayer", &C::_obstacleLayer);
  type.Field("_maxMovementDistance", &C::_maxMovementDistance);
  type.Field("_canMove", &C::_canMove);
  type.Field("OnStateChanged", &C::OnStateChanged);
  type.Property("CanMove", &C::CanMove, &C::set_CanMove);
  type.Method("Unsetup", &C::Unsetup);
  type.Method("ResetTempValues", &C::ResetTempValues);
}
