// The canvas-switching view base.
#include "interface/views/UIViewBase.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Shows and hides a view through its canvas's enabled flag alone, leaving the object's active
// state untouched. Both calls share SetCanvasEnabled, which logs and does nothing when the canvas
// is unset.
void UIViewBase::Show() { SetCanvasEnabled(true); }

void UIViewBase::Hide() { SetCanvasEnabled(false); }

void UIViewBase::SetCanvasEnabled(bool enabled) {
  if (!Canvas) {
    engine::Log::Error("UIViewBase - Canvas is not set on " + name(), this);
    return;
  }
  Canvas->set_enabled(enabled);
}

void UIViewBase::Reset() {
  // `true` makes the search include inactive objects.
  Canvas = engine::Ref<engine::Canvas>(GetComponentInChildren<engine::Canvas>(true));
}

ENGINE_REGISTER_TYPE(UIViewBase) {
  type.Base<ViewBase>();
  type.Field("Canvas", &UIViewBase::Canvas);
  type.Reset(&UIViewBase::Reset);
}
