// Drag events of the draggable input manager.
#include "components/input/GameplayBehaviourInputManagerDraggable.h"

#include "engine/reflect/TypeRegistry.h"

// Turns touch hooks into drag events, with the press point and the last two positions as shared
// state. A press seeds all three positions with the same point, so the first move measures both of
// its deltas from there. The press and move hooks store their positions before raising events, so
// a listener that reads the accessors sees the current drag.
void GameplayBehaviourInputManagerDraggable::OnTouchBegan(engine::Vector3 screenSpacePosition) {
  _pressPosition = screenSpacePosition;
  _currentDraggedPosition = screenSpacePosition;
  _previousDraggedPosition = screenSpacePosition;
  OnDragPressed.Invoke(screenSpacePosition);
}

void GameplayBehaviourInputManagerDraggable::OnTouchMoved(engine::Vector3 screenSpacePosition) {
  _draggedVector = screenSpacePosition - _pressPosition;
  // Must be taken before `_currentDraggedPosition` is overwritten below. After a press at x = 100
  // and moves to 110 and 125, the second move gives 15 here and 25 in `_draggedVector`.
  const engine::Vector3 lastMoveDelta = screenSpacePosition - _currentDraggedPosition;
  _previousDraggedPosition = _currentDraggedPosition;
  _currentDraggedPosition = screenSpacePosition;
  OnDragChangedDeltaFromLastMove.Invoke(lastMoveDelta);
  OnDragChangedDelta.Invoke(_draggedVector);
  OnDragChangedNewPosition.Invoke(screenSpacePosition);
}

void GameplayBehaviourInputManagerDraggable::OnTouchEnded(engine::Vector3 screenSpacePosition) {
  OnDragReleased.Invoke();
  OnDragReleasedPosition.Invoke(screenSpacePosition);
}

ENGINE_REGISTER_TYPE(GameplayBehaviourInputManagerDraggable) {
  type.Base<GameplayBehaviourInputManagerBase>();
  type.Property("DraggedVector", &GameplayBehaviourInputManagerDraggable::DraggedVector);
  type.Property("PressPosition", &GameplayBehaviourInputManagerDraggable::PressPosition);
  type.Property("PreviousDraggedPosition", &GameplayBehaviourInputManagerDraggable::PreviousDraggedPosition);
  type.Property("CurrentDraggedPosition", &GameplayBehaviourInputManagerDraggable::CurrentDraggedPosition);
}
