// Horizontal drags and the keyboard axis turned into one clamped, wrapped value.
#include "components/input/HorizontalPositionInput.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

// Accumulates pointer drags and the keyboard axis into `CurrentValue`, passing each change through
// the same clamp and wrap. `Update` samples both inputs but applies only the drag; `FixedUpdate`
// applies the axis that `Update` stored. The clamp comes first, and one wrap step follows: 365
// becomes 5, -360 becomes 0, and 360 stays. That single step is enough to land in (-360, 360]
// while the limits keep the value above -720 and at most 720.
float HorizontalPositionInput::Limit(float value) const {
  float v = engine::Mathf::Clamp(value, MinMaxXLimits.x, MinMaxXLimits.y);
  if (v > 360.0f) {
    v -= 360.0f;
  } else if (v <= -360.0f) {
    v += 360.0f;
  }
  return v;
}

void HorizontalPositionInput::Update() {
  if (!CanUseInput) {
    _hasNewPosition = false;
    return;
  }
  // Read before the pointer branches, because the one without a pointer returns early and the
  // keyboard must still work then.
  _axis = UseKeyboardAxisRaw ? engine::Input::GetAxisRaw("Horizontal") : engine::Input::GetAxis("Horizontal");

  engine::TouchPhase phase;
  engine::Vector3 position;
  int pointerId = -1;
  // The press is tested before the held button, which also reads as down in that frame. Otherwise
  // the press would count as a move from an outdated `_lastMousePosition` and the value would
  // jump.
  if (engine::Input::GetMouseButtonDown(0)) {
    phase = engine::TouchPhase::Began;
    position = engine::Input::mousePosition();
  } else if (engine::Input::GetMouseButton(0)) {
    phase = engine::TouchPhase::Moved;
    position = engine::Input::mousePosition();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    phase = engine::TouchPhase::Ended;
    position = engine::Input::mousePosition();
  } else if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    phase = touch.phase;
    position = engine::Vector3(touch.position);
    pointerId = touch.fingerId;
  } else {
    _hasNewPosition = false;
    return;
  }

  switch (phase) {
    case engine::TouchPhase::Began:
      // Decided once per press, so a drag that starts on the interface stays ignored after it
      // leaves it. The mouse keeps `pointerId` at -1 and uses the overload without an id.
      _pressOverInterface = CheckPointerOverObjects &&
                            (pointerId < 0 ? engine::EventSystem::IsPointerOverGameObject()
                                           : engine::EventSystem::IsPointerOverGameObject(pointerId));
      _lastMousePosition = position;
      break;
    case engine::TouchPhase::Moved:
      if (_pressOverInterface) break;
      // With both speeds at 1, a drag from x = 100 to 130 adds 30, so a value of 350 becomes 380
      // and wraps to 20.
      CurrentValue = Limit(CurrentValue + TouchInputSpeed * Speed * (position.x - _lastMousePosition.x));
      _lastMousePosition = position;
      _hasNewPosition = true;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      _pressOverInterface = false;
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void HorizontalPositionInput::FixedUpdate() {
  if (!CanUseInput || _axis == 0.0f) return;
  // Scaling by the step length keeps the rate per second the same at any physics rate. With
  // `Speed` 1, `KeyboardInputSpeed` 100, a full axis and a 0.02 s step, this adds 2.
  CurrentValue = Limit(CurrentValue + Speed * KeyboardInputSpeed * engine::Time::fixedDeltaTime() * _axis);
  _hasNewPosition = true;
}

ENGINE_REGISTER_TYPE(HorizontalPositionInput) {
  using C = HorizontalPositionInput;
  type.Base<engine::Behaviour>();
  type.Field("MinMaxXLimits", &C::MinMaxXLimits);
  type.Field("UseKeyboardAxisRaw", &C::UseKeyboardAxisRaw);
  type.Field("CurrentValue", &C::CurrentValue);
  type.Field("InitialValue", &C::InitialValue);
  type.Field("Speed", &C::Speed);
  type.Field("TouchInputSpeed", &C::TouchInputSpeed);
  type.Field("KeyboardInputSpeed", &C::KeyboardInputSpeed);
  type.Field("CanUseInput", &C::CanUseInput);
  type.Field("CheckPointerOverObjects", &C::CheckPointerOverObjects);
  type.Method("ResetPosition", &C::ResetPosition);
}
