// The world button's press.
#include "components/input/ClickableInteractiveObjectController.h"

#include "engine/reflect/TypeRegistry.h"

void ClickableInteractiveObjectController::DragStartCustom(const engine::Ray& ray) {
  // A start refused because the button is switched off must not click it.
  if (!IsInteracting()) return;
  SetCanBeInteracted(false);
  OnInteracted.Invoke();
}

ENGINE_REGISTER_TYPE(ClickableInteractiveObjectController) {
  type.Base<DraggableObjectBase>();
  type.Field("OnInteracted", &ClickableInteractiveObjectController::OnInteracted);
}
