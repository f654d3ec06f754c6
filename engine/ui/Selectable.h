// The base of interface controls: the interactable switch (with the canvas groups above),
// the pointer state, and the colour transition it applies to its target graphic.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// The look a control is in (stored numbers).
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

/// Tints of the target graphic per state (multiplied by `colorMultiplier`).
struct ColorBlock {
  /// Tint at rest.
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Tint while the pointer is over the control.
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  /// Tint while pressed.
  Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
  /// Tint while selected.
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  /// Tint while not interactable.
  Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
  /// Factor on every tint, [1, 5].
  float colorMultiplier = 1.0f;
};

/// A control that reacts to the pointer while interactable (its own switch and every canvas group above).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  /// The control's own switch.
  bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  /// The graphic the colour transition tints (usually the control's background image).
  Graphic* targetGraphic() const;
  void set_targetGraphic(Graphic* value);
  /// The tints per state.
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& value);

  /// True when the switch is on and no canvas group above turns interaction off.
  bool IsInteractable() const;
  /// The state the control shows now.
  SelectionState currentSelectionState() const;
  /// Makes this control the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  /// Takes the graphic on its own object as the target when none is set (adding in code or by data).
  void Reset();

 protected:
  /// Re-tints the target graphic for the current state.
  void UpdateTransition();
  /// True while a press on this control is held.
  bool isPointerDown() const { return isPointerDown_; }

 private:
  ENGINE_REGISTRY_ACCESS;
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::SelectionState, "SelectionState")
