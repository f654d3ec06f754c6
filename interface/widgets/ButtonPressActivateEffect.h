// A press effect for buttons: one object shown while pressed, another while released.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

/// Swaps two objects on pointer down and back on pointer up (delivered to the pressed object even
/// when released outside it).
class ButtonPressActivateEffect : public engine::Behaviour,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler {
 public:
  /// Active only while pressed (optional).
  engine::Ref<engine::GameObject> _pressedObject;
  /// Active except while pressed (optional).
  engine::Ref<engine::GameObject> _releasedObject;

  /// Shows the released look.
  void Awake() override;
  /// Shows the pressed look.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  /// Shows the released look.
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  void Show(bool pressed);
};
