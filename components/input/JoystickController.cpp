// The joystick knob's drag, clamp and deflection.
#include "components/input/JoystickController.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// The knob is put home before `CachePosition` runs. In the opposite order, a knob that was off
// centre when enabled would make that spot its start, and each later offset and deflection would
// be measured from it.
void JoystickController::OnEnable() {
  _transform = engine::Ref<engine::Transform>(transform());
  _transform->set_localPosition(engine::Vector3::zero());
  CreateVirtualAxes();
  CachePosition();
}

void JoystickController::OnDisable() {
  if (_transform) _transform->set_localPosition(engine::Vector3::zero());
}

void JoystickController::CreateVirtualAxes() {
  _useX = AxesToUse == AxisOption::Both || AxesToUse == AxisOption::OnlyHorizontal;
  _useY = AxesToUse == AxisOption::Both || AxesToUse == AxisOption::OnlyVertical;
}

void JoystickController::CachePosition() { _startPos = transform()->position(); }

// With a start of (200, 200), range 100 and a drag to (500.7, 600.2), the truncated offset is
// (300, 400), its length 500 is cut to 100, the knob lands at (260, 280) and `DeltaOffset` becomes
// (-0.6, 0.8).
void JoystickController::CustomDrag(engine::Vector2 newPosition) {
  engine::Vector3 offset;
  if (_useX) offset.x = std::trunc(newPosition.x - _startPos.x);
  if (_useY) offset.y = std::trunc(newPosition.y - _startPos.y);
  // A negative range counts as zero here; multiplied in as it is, it would push the knob away from
  // the finger.
  const float range = MovementRange > 0 ? static_cast<float>(MovementRange) : 0.0f;
  // The limit applies to the length, so the knob stays within a circle, not a square, and a
  // clamped offset may hold fractions of a pixel.
  if (offset.magnitude() > range) offset = offset.normalized() * range;
  transform()->set_position(_startPos + offset);
  UpdateVirtualAxes(transform()->position());
}

// Dragging to the start itself gives a zero offset, so the knob and the deflection are reset along
// the same path as a drag.
void JoystickController::ResetDrag() { CustomDrag(engine::Vector2(_startPos)); }

void JoystickController::UpdateVirtualAxes(engine::Vector3 value) {
  if (MovementRange <= 0) {
    // A zero range would divide by zero: the knob cannot move, so the deflection stays zero.
    if (!_warnedRange) {
      engine::Log::Warning(
          "JoystickController - MovementRange must be above 0; the joystick reports no deflection",
          gameObject());
      _warnedRange = true;
    }
    DeltaOffset = engine::Vector2::zero();
    return;
  }
  const float range = static_cast<float>(MovementRange);
  DeltaOffset = engine::Vector2((_startPos.x - value.x) / range, (value.y - _startPos.y) / range);
}

void JoystickController::OnPointerDown(engine::PointerEventData& eventData) {}

// Not gated by `UseOnlyCustomDrag`: a release on the knob recentres it even when its own drag
// notifications are ignored.
void JoystickController::OnPointerUp(engine::PointerEventData& eventData) {
  transform()->set_position(_startPos);
  UpdateVirtualAxes(_startPos);
}

void JoystickController::OnDrag(engine::PointerEventData& eventData) {
  if (!UseOnlyCustomDrag) CustomDrag(eventData.position);
}

ENGINE_ENUM_VALUES(JoystickController::AxisOption, Both, OnlyHorizontal, OnlyVertical)

ENGINE_REGISTER_TYPE(JoystickController) {
  type.Base<engine::Behaviour>();
  type.Field("MovementRange", &JoystickController::MovementRange);
  type.Field("AxesToUse", &JoystickController::AxesToUse);
  type.Field("UseOnlyCustomDrag", &JoystickController::UseOnlyCustomDrag);
  type.Field("DeltaOffset", &JoystickController::DeltaOffset);
  type.Method("CachePosition", &JoystickController::CachePosition);
  type.Method("ResetDrag", &JoystickController::ResetDrag);
  type.Method("CreateVirtualAxes", &JoystickController::CreateVirtualAxes);
}
