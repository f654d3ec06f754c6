// A slider: a value between a minimum and a maximum shown by a fill and a handle, set from
// code or by pressing and dragging along the slider.
#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// Direction the value grows in on the screen (stored numbers).
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value control. The fill's and handle's anchors follow the value at once, so their
/// rectangles are up to date as soon as the value is set.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  /// The value, in [minValue, maxValue] (rounded with `wholeNumbers`). Setting a different value
  /// updates the fill and handle, then raises `onValueChanged`.
  float value() const;
  void set_value(float v) { Set(v, true); }
  /// Sets the value and updates the visuals without raising `onValueChanged`.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as a fraction of the range, [0, 1].
  float normalizedValue() const;
  void set_normalizedValue(float v);
  /// Lower end of the range.
  float minValue() const { return minValue_; }
  void set_minValue(float v);
  /// Upper end of the range.
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  /// Round the value to whole numbers.
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool v);
  /// Direction the value grows in.
  SliderDirection direction() const { return direction_; }
  void set_direction(SliderDirection v);
  /// The fill's rectangle: its anchors span from the start to the value.
  RectTransform* fillRect() const;
  void set_fillRect(RectTransform* rt);
  /// The handle's rectangle: its anchors sit at the value.
  RectTransform* handleRect() const;
  void set_handleRect(RectTransform* rt);
  /// Raised with the new value after each change (drags included).
  WiredEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Vector2 offset_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::SliderDirection, "SliderDirection")
