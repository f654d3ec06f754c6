// Selectables: interactable state, pointer state and colour transitions.
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Keeps a control's interactable, pointer and selection flags and turns them into one tint on the
// target graphic. Event handlers and setters change a flag or setting and then call
// UpdateTransition, which asks currentSelectionState for the state and starts a colour fade.
// Selection takes a round trip: Select only asks the event system, and hasSelection_ turns true
// when OnSelect comes back. Switching the control off or disabling it gives up a selection it
// still holds.
void Selectable::set_interactable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!interactable_ && hasSelection_) {
    // The switch is already off here, so a deselect callback that re-tints sees Disabled. The
    // object check leaves a selection alone that has moved to another control.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  UpdateTransition();
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

void Selectable::set_targetGraphic(Graphic* value) {
  targetGraphic_ = value;
  UpdateTransition();
}

void Selectable::set_colors(const ColorBlock& value) {
  colors_ = value;
  UpdateTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

// The checks run in order of priority: a control both selected and hovered shows Selected, and a
// press shows over both. Without interaction the flags do not matter.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
    es->SetSelectedGameObject(gameObject());
}

void Selectable::UpdateTransition() {
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  // The multiplier scales alpha too: at 2, the default disabled alpha of about 0.5 becomes about
  // 1.
  float m = colors_.colorMultiplier;
  g->CrossFadeColor(Color(c.r * m, c.g * m, c.b * m, c.a * m), 0.1f, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even while not interactable, so the state is right if interaction comes back during
  // the press.
  isPointerDown_ = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  isPointerDown_ = false;
  UpdateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  UpdateTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  UpdateTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  UpdateTransition();
}

void Selectable::OnEnable() { UpdateTransition(); }

void Selectable::OnDisable() {
  // Without this the control could come back pressed or hovered when enabled again.
  isPointerDown_ = false;
  isPointerInside_ = false;
  if (hasSelection_) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
    // Cleared directly as well, since without an event system there is nobody to send OnDeselect.
    hasSelection_ = false;
  }
  UpdateTransition();
}

void Selectable::Reset() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ColorBlock) {
  type.Field("normalColor", &engine::ColorBlock::normalColor);
  type.Field("highlightedColor", &engine::ColorBlock::highlightedColor);
  type.Field("pressedColor", &engine::ColorBlock::pressedColor);
  type.Field("selectedColor", &engine::ColorBlock::selectedColor);
  type.Field("disabledColor", &engine::ColorBlock::disabledColor);
  type.Field("colorMultiplier", &engine::ColorBlock::colorMultiplier);
}

ENGINE_REGISTER_TYPE(engine::Selectable) {
  type.Base<Behaviour>();
  // Writes through these member pointers do not run the setters, so the tint follows at the next
  // UpdateTransition, such as the one in OnEnable.
  type.Field("interactable", &Selectable::interactable_);
  type.Field("targetGraphic", &Selectable::targetGraphic_);
  type.Field("colors", &Selectable::colors_);
  type.Method("set_interactable", &Selectable::set_interactable);
  type.Method("Select", &Selectable::Select);
  type.Reset(&Selectable::Reset);
}
