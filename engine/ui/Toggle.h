// An on/off switch: a click flips it; its graphic (a check mark) shows the state.
#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

/// How the check mark follows the state (stored numbers).
enum class ToggleTransition { None = 0, Fade = 1 };

/// A control with a boolean state.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// The state. Setting a different value updates the graphic, then raises `onValueChanged`.
  bool isOn() const { return isOn_; }
  void set_isOn(bool value) { Set(value, true); }
  /// Sets the state and updates the graphic without raising `onValueChanged`.
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  /// The graphic shown while on (hidden by alpha while off).
  Graphic* graphic() const;
  void set_graphic(Graphic* value);
  /// How the graphic follows the state.
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void set_toggleTransition(ToggleTransition value) { toggleTransition_ = value; }
  /// Raised with the new state after each change (clicks included).
  WiredEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void Set(bool value, bool notify);
  void UpdateGraphic();
  bool isOn_ = true;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ToggleTransition, "ToggleTransition")
