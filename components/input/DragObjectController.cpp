// Screen-drag movement of a body inside its box.
#include "components/input/DragObjectController.h"

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Converts pointer drags into clamped moves of a rigid body. Awake subscribes to the drag source
// and OnDestroy undoes it. A press stores the pointer position as the baseline; each later move is
// measured from that baseline, replaces it, and goes through MoveRigidbody, which applies the box
// and reports the result. A press has to come first, or the first move is measured from whatever
// position was stored before.
void DragObjectController::Awake() {
  if (!InputDraggable) return;
  InputDraggable->OnDragPressed.AddListener(this, &DragObjectController::OnDragPressed);
  InputDraggable->OnDragChangedNewPosition.AddListener(this, &DragObjectController::OnDragChangedNewPosition);
}

void DragObjectController::OnDestroy() {
  if (!InputDraggable) return;
  InputDraggable->OnDragPressed.RemoveListener(this, &DragObjectController::OnDragPressed);
  InputDraggable->OnDragChangedNewPosition.RemoveListener(this,
                                                          &DragObjectController::OnDragChangedNewPosition);
}

void DragObjectController::OnDragPressed(engine::Vector3 screenPosition) {
  if (!CanMove) return;
  _lastScreenPosition = screenPosition;
}

void DragObjectController::OnDragChangedNewPosition(engine::Vector3 screenPosition) {
  if (!CanMove) return;
  const float width = static_cast<float>(engine::Screen::width());
  // Guards the divisions below. The baseline stays as it was, so the skipped movement is included
  // in the next one.
  if (width <= 0.0f) return;
  const engine::Vector3 d = screenPosition - _lastScreenPosition;
  // With a speed of 2 and a width of 1000, a drag of (250, 500) pixels gives 0.5 along the
  // horizontal axis vector and 1 along the vertical one.
  const engine::Vector3 move =
      InputXAxisOffset * (DragSpeed * d.x / width) + InputYAxisOffset * (d.y * DragSpeed / width);
  // Updated even if the limits stop the body, so dragging back moves it at once instead of first
  // using up the overshoot.
  _lastScreenPosition = screenPosition;
  MoveRigidbody(move);
}

void DragObjectController::MoveRigidbody(engine::Vector3 moveDelta) {
  if (!RigidbodyToMove || !InitialPositionTransform) return;
  const engine::Vector3 before = RigidbodyToMove->position();
  const engine::Vector3 reference = InitialPositionTransform->position();
  engine::Vector3 target = before + moveDelta;
  // With a reference of 10 and limits of -1 and 1, a body at 10.5 moved by 0.8 is stopped at 11,
  // and 0.5 is reported.
  for (int i = 0; i < 3; ++i)
    target[i] = engine::Mathf::Clamp(target[i], reference[i] + MinLimit[i], reference[i] + MaxLimit[i]);
  RigidbodyToMove->MovePosition(target);
  OnPositionChanged.Invoke(target - before);
}

void DragObjectController::OnDrawGizmosSelected() {
  if (!InitialPositionTransform) return;
  const engine::Vector3 reference = InitialPositionTransform->position();
  // The limits need not be symmetric: -1 and 3 give a cube of size 4 centred 1 above the
  // reference.
  engine::Gizmos::DrawWireCube(reference + (MinLimit + MaxLimit) * 0.5f, MaxLimit - MinLimit);
}

ENGINE_REGISTER_TYPE(DragObjectController) {
  using C = DragObjectController;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("InputDraggable", &C::InputDraggable);
  type.Field("InitialPositionTransform", &C::InitialPositionTransform);
  type.Field("MinLimit", &C::MinLimit);
  type.Field("MaxLimit", &C::MaxLimit);
  type.Field("DragSpeed", &C::DragSpeed);
  type.Field("_lastScreenPosition", &C::_lastScreenPosition);
  type.Field("InputXAxisOffset", &C::InputXAxisOffset);
  type.Field("InputYAxisOffset", &C::InputYAxisOffset);
  type.Field("RigidbodyToMove", &C::RigidbodyToMove);
  type.Field("CanMove", &C::CanMove);
}
