// A press effect for buttons: the button's picture moves by an offset while pressed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

/// Moves the target on pointer down and puts it back on pointer up (delivered to the pressed object
/// even when released outside it), whether or not the button is interactable.
class ButtonPressOffsetEffect : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
 public:
  /// The button (its own object's by default).
  engine::Ref<engine::Button> _button;
  /// The moved rectangle (the button's target picture by default).
  engine::Ref<engine::RectTransform> _targetOffsetTransform;
  /// Local offset while pressed, canvas units (10 down by default).
  engine::Vector3 _offset = engine::Vector3(0.0f, -10.0f, 0.0f);
  /// The target's local position when this woke.
  engine::Vector3 _initialLocalPosition;

  /// Remembers the target's local position.
  void Awake() override;
  /// Moves the target by `_offset`.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  /// Puts the target back.
  void OnPointerUp(engine::PointerEventData& eventData) override;
  /// Takes the button on the own object and the rectangle of its target picture.
  void Reset();
};
