// The drag protocol and its start and stop events.
#include "components/input/DraggableObjectBase.h"

#include "engine/reflect/TypeRegistry.h"

// Pairs each drag phase with a virtual step that subclasses override. DragStopInterrupt skips
// DragStopCustom, so work needed after both kinds of stop belongs in the interaction hook or on
// OnDragStop.
void DraggableObjectBase::DragStart(const engine::Ray& ray) {
  SetIsInteracting(true);
  DragStartCustom(ray);
}

void DraggableObjectBase::DragUpdate(const engine::Ray& ray) { DragUpdateCustom(ray); }

void DraggableObjectBase::DragStop(const engine::Ray& ray) {
  SetIsInteracting(false);
  DragStopCustom(ray);
}

void DraggableObjectBase::DragStopInterrupt() { SetIsInteracting(false); }

// An override has to call this version too, or the two events go unraised.
void DraggableObjectBase::CustomIsInteractingChanged(bool value) {
  if (value)
    OnDragStart.Invoke();
  else
    OnDragStop.Invoke();
}

ENGINE_REGISTER_TYPE(DraggableObjectBase) {
  using C = DraggableObjectBase;
  type.Base<InteractiveObjectBase>();
  type.Field("OnDragStart", &C::OnDragStart);
  type.Field("OnDragStop", &C::OnDragStop);
  type.Method("DragStopInterrupt", &C::DragStopInterrupt);
}
