// The flip-book view selector.
#include "interface/widgets/CanvasEnablingAnimationController.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Walks the list once and gives each view exactly one call, Show or Hide, so views that share an
// identifier play together. A matching view that is already playing starts again from its first
// page, since Show restarts a run.
void CanvasEnablingAnimationController::ShowAnimationWithID(const std::string& id) {
  for (const auto& view : ViewList) {
    if (!view) continue;
    if (view->ID == id)
      view->Show();
    else
      view->Hide();
  }
}

void CanvasEnablingAnimationController::HideAll() {
  for (const auto& view : ViewList)
    if (view) view->Hide();
}

void CanvasEnablingAnimationController::Reset() {
  // Emptied first so that a repeated Reset does not list the same views twice.
  ViewList.clear();
  for (auto* view : GetComponentsInChildren<CanvasEnablingAnimationView>(false)) ViewList.emplace_back(view);
}

ENGINE_REGISTER_TYPE(CanvasEnablingAnimationController) {
  using C = CanvasEnablingAnimationController;
  type.Base<engine::Behaviour>();
  type.Field("ViewList", &C::ViewList);
  type.Method("ShowAnimationWithID", &C::ShowAnimationWithID);
  type.Method("HideAll", &C::HideAll);
  type.Reset(&C::Reset);
}
