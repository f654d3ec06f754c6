// The desktop fly camera: mouse look while the right button is held, keyboard flight in the
// target's own frame.
#include "components/input/PCMovementRotationController.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Opposite keys cancel out, and the sum is not normalised: W with D gives (1, 0, 1), so a diagonal
// flies faster than a single axis.
engine::Vector3 BaseInput() {
  using engine::Input;
  using engine::KeyCode;
  engine::Vector3 v;
  if (Input::GetKey(KeyCode::W)) v += engine::Vector3(0, 0, 1);
  if (Input::GetKey(KeyCode::S)) v += engine::Vector3(0, 0, -1);
  if (Input::GetKey(KeyCode::A)) v += engine::Vector3(-1, 0, 0);
  if (Input::GetKey(KeyCode::D)) v += engine::Vector3(1, 0, 0);
  if (Input::GetKey(KeyCode::Q)) v += engine::Vector3(0, -1, 0);
  if (Input::GetKey(KeyCode::E)) v += engine::Vector3(0, 1, 0);
  return v;
}

}  // namespace

void PCMovementRotationController::Reset() { TargetTransform = transform(); }

void PCMovementRotationController::Update() {
  if (!TargetTransform) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const bool rightHeld = engine::Input::GetMouseButton(1);
  // The frame of the press only records the mouse position. The stored one dates from the last
  // hold, and turning by the difference would make the view jump.
  if (RightClickMustBeDown && rightHeld && !engine::Input::GetMouseButtonDown(1)) {
    const engine::Vector3 d = mouse - _lastMousePosition;
    const engine::Vector3 e = TargetTransform->eulerAngles();
    // At 0.25 degrees per pixel, moving the mouse 40 pixels right and 20 up adds 10 to the yaw and
    // takes 5 off the pitch. Roll is forced to zero.
    TargetTransform->set_eulerAngles(
        engine::Vector3(e.x - d.y * CamSensitivity, e.y + d.x * CamSensitivity, 0.0f));
  }
  if (!RightClickMustBeDown || rightHeld) _lastMousePosition = mouse;

  const engine::Vector3 base = BaseInput();
  engine::Vector3 v;
  if (engine::Input::GetKey(engine::KeyCode::LeftShift)) {
    _totalShiftTime += engine::Time::deltaTime();
    // The timer starts at 1, so with the defaults speed begins near 25 and meets the cap of 100
    // after about three seconds of holding (4 × 25). The clamp is per axis, so a diagonal may
    // exceed it.
    v = base * _totalShiftTime * ShiftAdd;
    v.x = engine::Mathf::Clamp(v.x, -MaxShift, MaxShift);
    v.y = engine::Mathf::Clamp(v.y, -MaxShift, MaxShift);
    v.z = engine::Mathf::Clamp(v.z, -MaxShift, MaxShift);
  } else {
    // Halved on each frame without shift, not per second: 4 falls to 2, then to 1, and the floor
    // of 1 gives the next hold its starting speed.
    _totalShiftTime = engine::Mathf::Clamp(_totalShiftTime * 0.5f, 1.0f, 1000.0f);
    v = base * MainSpeed;
  }
  const float heightBefore = TargetTransform->position().y;
  TargetTransform->Translate(v * engine::Time::deltaTime(), engine::Space::Self);
  // Only the world height is put back after the move, so a pitched camera still advances over the
  // ground, while the climb or descent of that frame is undone.
  if (engine::Input::GetKey(engine::KeyCode::Space)) {
    engine::Vector3 p = TargetTransform->position();
    p.y = heightBefore;
    TargetTransform->set_position(p);
  }
}

ENGINE_REGISTER_TYPE(PCMovementRotationController) {
  using C = PCMovementRotationController;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("RightClickMustBeDown", &C::RightClickMustBeDown);
  type.Field("MainSpeed", &C::MainSpeed);
  type.Field("ShiftAdd", &C::ShiftAdd);
  type.Field("MaxShift", &C::MaxShift);
  type.Field("CamSensitivity", &C::CamSensitivity);
  type.Reset(&C::Reset);
}
