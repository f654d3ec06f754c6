// Finds the draggable object under a press by a ray cast from the main camera and drives its
// drag from the drag manager's press, move and release events.
#pragma once

#include "components/input/DraggableObjectBase.h"
#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"

/// A press takes the first hit (in the order the physics query lists them) whose object or a
/// parent carries an interactable draggable object. Switching that object's interaction off mid-drag
/// interrupts the drag; the release then does nothing to it. Only the object being dragged is
/// interrupted by its own change: objects dragged earlier keep their subscription but no longer
/// reach the current drag.
class DraggableObjectController : public GameplayBehaviourBase {
 public:
  /// The drag source.
  engine::Ref<GameplayBehaviourInputManagerDraggable> _inputManager;
  /// Layers the press ray tests (every layer).
  engine::LayerMask _draggableObjectsCastLayerMask{-1};
  /// The object being dragged, or none.
  engine::Ref<DraggableObjectBase> _currentDraggableObject;

  /// Nothing to prepare.
  void Setup() override {}
  /// Forgets the current object without stopping it.
  void Unsetup(bool isQuittingGameplay) override { _currentDraggableObject = {}; }

  /// Pick and start (screen pixels).
  void OnDragPressed(engine::Vector3 screenPosition);
  /// Update the current drag.
  void OnDragChangedNewPosition(engine::Vector3 screenPosition);
  /// Stop the current drag.
  void OnDragReleasedPosition(engine::Vector3 screenPosition);

  /// Subscribes to the drag manager.
  void Start() override;
  /// Unsubscribes from the drag manager.
  void OnDestroy() override;

 private:
  bool ScreenRay(engine::Vector3 screenPosition, engine::Ray& ray);
  void Subscribe(DraggableObjectBase* object);
  void Unsubscribe(DraggableObjectBase* object);
  void OnObjectInteractionChanged(DraggableObjectBase* object, bool canBeInteracted);
  bool _warned = false;
};
