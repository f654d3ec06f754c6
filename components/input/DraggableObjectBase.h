// The drag protocol of interactive objects, driven by world rays: start, update, stop and an
// interrupted stop, with editor-wired start and stop events.
#pragma once

#include "components/input/InteractiveObjectBase.h"
#include "engine/math/Ray.h"
#include "engine/reflect/WiredEvent.h"

/// `OnDragStart` and `OnDragStop` are raised once each, from the interaction hook: a start on an
/// object that may not be interacted with changes nothing and raises nothing.
class DraggableObjectBase : public InteractiveObjectBase {
 public:
  /// Raised when a drag starts.
  engine::WiredEvent<> OnDragStart;
  /// Raised when a drag stops, interrupted or not.
  engine::WiredEvent<> OnDragStop;

  /// Interaction on, then the custom start step.
  void DragStart(const engine::Ray& ray);
  /// The custom update step.
  void DragUpdate(const engine::Ray& ray);
  /// Interaction off, then the custom stop step.
  void DragStop(const engine::Ray& ray);
  /// Interaction off without a custom step (the drag was taken away).
  void DragStopInterrupt();

  /// Custom start step; empty here.
  virtual void DragStartCustom(const engine::Ray& ray) {}
  /// Custom update step; empty here.
  virtual void DragUpdateCustom(const engine::Ray& ray) {}
  /// Custom stop step; empty here.
  virtual void DragStopCustom(const engine::Ray& ray) {}

 protected:
  /// Raises `OnDragStart` for true and `OnDragStop` for false.
  void CustomIsInteractingChanged(bool value) override;
};
