// The draggable number: the drag's distance or angle turned into whole steps or degrees.
#include "interface/widgets/UIDraggableInt.h"

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {
// Angle from the +x axis, between -180 and 180 degrees, so it jumps by 360 where the two ends
// meet.
float AngleDegrees(engine::Vector3 d) { return engine::Mathf::Atan2(d.y, d.x) * engine::Mathf::Rad2Deg; }
}  // namespace

engine::Vector3 UIDraggableInt::PointerPosition() {
  // A touch wins over the mouse. Press and drag both read the pointer here, so their positions can
  // be subtracted.
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return engine::Vector3(p.x, p.y, 0.0f);
  }
  return engine::Input::mousePosition();
}

void UIDraggableInt::ChangeValue(float newValue) {
  // Stored before the text and the event, so a listener that reads CurrentValue sees the new
  // value. Nothing compares it with the old one: a held drag raises the event each frame, even
  // when the pointer rests.
  CurrentValue = engine::Mathf::Clamp(newValue, MinimumValue, MaximumValue);
  if (Text) Text->set_text(engine::FormatNumber(CurrentValue, "F" + std::to_string(DecimalCount)));
  OnValueChanged.Invoke(CurrentValue);
}

void UIDraggableInt::OnEnable() {
  // Going through ChangeValue also clamps a stored value to the bounds and tells the listeners.
  ChangeValue(CurrentValue);
  _isPressed = false;
}

void UIDraggableInt::OnPointerDown(engine::PointerEventData&) {
  _isPressed = true;
  _pressedPosition = PointerPosition();
  _lastAppliedPosition = _pressedPosition;
  // The linear modes add the whole drag to this value each frame, so dragging back to the press
  // point restores it.
  _pressedValue = CurrentValue;
}

void UIDraggableInt::Update() {
  if (!_isPressed) return;
  // The release frame ends the drag before the pointer is read, so the value of the frame before
  // stands.
  if (engine::Input::GetMouseButtonUp(0)) {
    _isPressed = false;
    return;
  }
  const engine::Vector3 pointer = PointerPosition();
  if (DistanceMode == DistanceType::RadialCW) {
    float a = AngleDegrees(pointer - _pressedPosition);
    float b = AngleDegrees(_lastAppliedPosition - _pressedPosition);
    // Across the ±180° seam the smaller angle goes once round, so the step is the short way.
    if (std::fabs(a - b) >= 180.0f) (a < b ? a : b) += 360.0f;
    // Works by steps from the last frame, not from the press. From 170° to -170° the raw
    // difference is -340; a becomes 190 and the step is 20.
    ChangeValue(CurrentValue + (a - b) * AnglesPerValue);
    _lastAppliedPosition = pointer;
    return;
  }
  const engine::Vector3 d = pointer - _pressedPosition;
  // Horizontal keeps this x. For Both, a drag of (30, 40) has length 50 at about 53.1°, and 50 ×
  // cos(8.1°) gives about 49.5.
  float distance = d.x;
  if (DistanceMode == DistanceType::Vertical)
    distance = d.y;
  else if (DistanceMode == DistanceType::Both)
    distance = d.magnitude() * std::cos((AngleDegrees(d) - 45.0f) * engine::Mathf::Deg2Rad);
  const float width = static_cast<float>(engine::Screen::width());
  if (UseDistanceCurve && DistanceCurve) {
    const float reach = MaxCurveDistanceWidthPercentage * width;
    // A reach of zero or less takes the curve's end instead of dividing by it. The curve sees only
    // the length; the sign of the drag survives in the product below.
    const float position = reach > 0.0f ? engine::Mathf::Clamp01(std::fabs(distance) / reach) : 1.0f;
    distance *= DistanceCurve->Evaluate(position);
  }
  if (width <= 0.0f) return;
  // The change is rounded down to a whole number before it is added: with 2 per width and a width
  // of 1000, a drag of 600 gives floor(1.2) = 1.
  ChangeValue(_pressedValue + std::floor(ValueDeltaInWidth * distance / width));
}

ENGINE_REGISTER_TYPE(UIDraggableInt) {
  using C = UIDraggableInt;
  type.Base<engine::Behaviour>();
  type.Field("MinimumValue", &C::MinimumValue);
  type.Field("MaximumValue", &C::MaximumValue);
  type.Field("ValueDeltaInWidth", &C::ValueDeltaInWidth);
  type.Field("Text", &C::Text);
  type.Field("CurrentValue", &C::CurrentValue);
  type.Field("UseDistanceCurve", &C::UseDistanceCurve);
  type.Field("DistanceCurve", &C::DistanceCurve);
  type.Field("MaxCurveDistanceWidthPercentage", &C::MaxCurveDistanceWidthPercentage);
  type.Field("AnglesPerValue", &C::AnglesPerValue);
  type.Field("DistanceMode", &C::DistanceMode);
  type.Field("DecimalCount", &C::DecimalCount);
  type.Method("ChangeValue", &C::ChangeValue);
}

ENGINE_ENUM_VALUES(DistanceType, Vertical, Horizontal, Both, RadialCW)
