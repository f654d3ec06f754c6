// Picking draggable objects by ray and driving their drag.
#include "components/input/DraggableObjectController.h"

#include <cstdint>

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace {

// The subscription to one object's interaction change, keyed per object so that each object
// has its own listener and a repeated press on it does not add a second one.
ListenerKey KeyFor(const DraggableObjectController* owner, const DraggableObjectBase* object) {
  // The object's address serves only as a number here, so Subscribe and Unsubscribe can build the
  // same key without storing it.
  return ListenerKey::Owned(owner, reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace

// _inputManager must be assigned before this runs, as nothing here subscribes later. The press
// handler picks and stores an object, the move handler updates it and the release handler clears
// it.
void DraggableObjectController::Start() {
  if (!_inputManager) return;
  _inputManager->OnDragPressed.AddListener(this, &DraggableObjectController::OnDragPressed);
  _inputManager->OnDragChangedNewPosition.AddListener(this,
                                                      &DraggableObjectController::OnDragChangedNewPosition);
  _inputManager->OnDragReleasedPosition.AddListener(this, &DraggableObjectController::OnDragReleasedPosition);
}

void DraggableObjectController::OnDestroy() {
  if (!_inputManager) return;
  _inputManager->OnDragPressed.RemoveListener(this, &DraggableObjectController::OnDragPressed);
  _inputManager->OnDragChangedNewPosition.RemoveListener(
      this, &DraggableObjectController::OnDragChangedNewPosition);
  _inputManager->OnDragReleasedPosition.RemoveListener(this,
                                                       &DraggableObjectController::OnDragReleasedPosition);
}

// On false, `ray` is left as the caller passed it, so callers must test the result first.
bool DraggableObjectController::ScreenRay(engine::Vector3 screenPosition, engine::Ray& ray) {
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras || !cameras->Camera) {
    // Moves can ask for a ray many times during one drag, so the flag limits this to one warning
    // per controller. It is not reset when a camera turns up.
    if (!_warned) engine::Log::Warning("DraggableObjectController - no camera; presses pick nothing", this);
    _warned = true;
    return false;
  }
  ray = cameras->Camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  return true;
}

void DraggableObjectController::OnDragPressed(engine::Vector3 screenPosition) {
  engine::Ray ray;
  if (!ScreenRay(screenPosition, ray)) return;
  // Hits without a usable draggable are passed over rather than ending the search: with a wall
  // listed first and a draggable second, the draggable is picked.
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(ray, engine::Mathf::Infinity, _draggableObjectsCastLayerMask)) {
    engine::Collider* collider = hit.collider();
    if (!collider) continue;
    // Searching the parents lets a collider on a child part stand for the whole draggable.
    DraggableObjectBase* draggable = collider->GetComponentInParent<DraggableObjectBase>();
    if (draggable && draggable->CanBeInteracted()) {
      _currentDraggableObject = engine::Ref<DraggableObjectBase>(draggable);
      break;
    }
  }
  if (!_currentDraggableObject) return;
  DraggableObjectBase* current = _currentDraggableObject.get();
  // The object is already stored and gets its listener before DragStart, so a start step that
  // switches its interaction off can still interrupt this drag.
  Subscribe(current);
  current->DragStart(ray);
}

void DraggableObjectController::OnDragChangedNewPosition(engine::Vector3 screenPosition) {
  if (!_currentDraggableObject) return;
  engine::Ray ray;
  // Without a camera this move is skipped, but the drag stays current and goes on with the next
  // move that gets a ray.
  if (ScreenRay(screenPosition, ray)) _currentDraggableObject->DragUpdateCustom(ray);
}

void DraggableObjectController::OnDragReleasedPosition(engine::Vector3 screenPosition) {
  if (!_currentDraggableObject) return;
  DraggableObjectBase* current = _currentDraggableObject.get();
  // Clearing the reference and removing the listener come before the stop, so a stop handler that
  // switches the object's interaction off does not cause a second stop through
  // OnObjectInteractionChanged.
  _currentDraggableObject = {};
  Unsubscribe(current);
  engine::Ray ray;
  // The drag has to end even when no ray can be made; the interrupted stop needs none and still
  // turns interaction off.
  if (ScreenRay(screenPosition, ray))
    current->DragStop(ray);
  else
    current->DragStopInterrupt();
}

void DraggableObjectController::Subscribe(DraggableObjectBase* object) {
  const ListenerKey key = KeyFor(this, object);
  // An interrupted drag leaves its listener in place, so the next press on the same object finds
  // it here and reuses it.
  if (object->OnCanBeInteractedChanged.HasListener(key)) return;
  engine::Ref<DraggableObjectBase> target(object);
  object->OnCanBeInteractedChanged.AddListener(
      [this, target](bool value) {
        if (target) OnObjectInteractionChanged(target.get(), value);
      },
      key);
}

void DraggableObjectController::Unsubscribe(DraggableObjectBase* object) {
  object->OnCanBeInteractedChanged.RemoveListener(KeyFor(this, object));
}

void DraggableObjectController::OnObjectInteractionChanged(DraggableObjectBase* object,
                                                           bool canBeInteracted) {
  // Being switched on needs no action. If A was dragged earlier and B is dragged now, A switching
  // off returns here and B's drag goes on.
  if (canBeInteracted || _currentDraggableObject.get() != object) return;
  // Cleared before the interrupt, so a nested change of the same object fails the test above and
  // the later release finds nothing to stop.
  _currentDraggableObject = {};
  object->DragStopInterrupt();
}

ENGINE_REGISTER_TYPE(DraggableObjectController) {
  using C = DraggableObjectController;
  type.Base<GameplayBehaviourBase>();
  type.Field("_inputManager", &C::_inputManager);
  type.Field("_draggableObjectsCastLayerMask", &C::_draggableObjectsCastLayerMask);
  type.Field("_currentDraggableObject", &C::_currentDraggableObject);
}
