// The input manager that turns the pointer hooks into drag events: press, release, and the
// deltas from the press and from the previous move, all in screen pixels.
#pragma once

#include "components/input/GameplayBehaviourInputManagerBase.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector3.h"

/// The events exist from construction, so listeners may subscribe when they wake, before any
/// set-up. They are raised from `CustomUpdate` inside the engine's update; listeners may change
/// the game state and create or destroy objects. Positions persist from one drag to the next.
class GameplayBehaviourInputManagerDraggable : public GameplayBehaviourInputManagerBase {
 public:
  /// A press, with its position (pixels, z = 0).
  SafeEvent<engine::Vector3> OnDragPressed;
  /// A release, no argument.
  SafeEvent<> OnDragReleased;
  /// A release, with its position (right after `OnDragReleased`).
  SafeEvent<engine::Vector3> OnDragReleasedPosition;
  /// Each move: current position minus the press position.
  SafeEvent<engine::Vector3> OnDragChangedDelta;
  /// Each move: current position minus the position of the previous press or move.
  SafeEvent<engine::Vector3> OnDragChangedDeltaFromLastMove;
  /// Each move: the current position.
  SafeEvent<engine::Vector3> OnDragChangedNewPosition;

  /// The last delta from the press (pixels); zero until the first move.
  const engine::Vector3& DraggedVector() const { return _draggedVector; }
  /// Position of the last press.
  const engine::Vector3& PressPosition() const { return _pressPosition; }
  /// Position before the last move.
  const engine::Vector3& PreviousDraggedPosition() const { return _previousDraggedPosition; }
  /// Position of the last press or move.
  const engine::Vector3& CurrentDraggedPosition() const { return _currentDraggedPosition; }

  /// Records the press and raises `OnDragPressed`.
  void OnTouchBegan(engine::Vector3 screenSpacePosition) override;
  /// Updates the positions and raises the last-move delta, the delta from the press and the position.
  void OnTouchMoved(engine::Vector3 screenSpacePosition) override;
  /// Raises `OnDragReleased`, then `OnDragReleasedPosition`; no state is reset.
  void OnTouchEnded(engine::Vector3 screenSpacePosition) override;

 private:
  engine::Vector3 _draggedVector;
  engine::Vector3 _pressPosition;
  engine::Vector3 _previousDraggedPosition;
  engine::Vector3 _currentDraggedPosition;
};
