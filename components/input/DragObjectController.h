// Moves one rigid body by the screen drag, within a box around a reference point.
#pragma once

#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "core/events/SafeEvent.h"
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// A drag of one screen width moves the body `DragSpeed` units along the axis of that drag
/// direction; both axes are divided by the screen width so the feel does not depend on the aspect.
class DragObjectController : public GameplayBehaviourBaseUpdateable {
 public:
  /// The drag source.
  engine::Ref<GameplayBehaviourInputManagerDraggable> InputDraggable;
  /// Reference point of the limits.
  engine::Ref<engine::Transform> InitialPositionTransform;
  /// Allowed box, relative to the reference point.
  engine::Vector3 MinLimit{-1.0f, -1.0f, -1.0f};
  /// Upper corner of the allowed box, relative to the reference point.
  engine::Vector3 MaxLimit{1.0f, 1.0f, 1.0f};
  /// World units per screen width of drag.
  float DragSpeed = 1.0f;
  /// Pointer position of the previous press or move.
  engine::Vector3 _lastScreenPosition;
  /// World direction driven by horizontal drag.
  engine::Vector3 InputXAxisOffset{1.0f, 0.0f, 0.0f};
  /// World direction driven by vertical drag.
  engine::Vector3 InputYAxisOffset{0.0f, 1.0f, 0.0f};
  /// The body.
  engine::Ref<engine::Rigidbody> RigidbodyToMove;
  /// When false drags are ignored.
  bool CanMove = true;
  /// The displacement actually made by each move (after the limits).
  SafeEvent<engine::Vector3> OnPositionChanged;

  /// Moves the body by `moveDelta`, clamped to the box, and reports the part that was made.
  void MoveRigidbody(engine::Vector3 moveDelta);

  /// Drags are handled as they arrive; nothing per frame.
  void CustomUpdate() override {}
  /// Subscribes to the drag manager.
  void Awake() override;
  /// Unsubscribes from the drag manager.
  void OnDestroy() override;
  /// The allowed box as a wire cube.
  void OnDrawGizmosSelected() override;

  /// Remembers the press position.
  void OnDragPressed(engine::Vector3 screenPosition);
  /// Moves the body by the drag since the previous press or move.
  void OnDragChangedNewPosition(engine::Vector3 screenPosition);
};
