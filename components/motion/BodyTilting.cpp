// The body tilt step.
#include "components/motion/BodyTilting.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Leans two transforms from one speed sample per physics step. FixedUpdate runs BodyTilt, which
// eases the side angle, then the forward angle, and writes each to its axis if set. The eased
// angles carry over between steps, and the sampled speed is stored last, because the forward half
// still needs the previous one.
void BodyTilting::BodyTilt() {
  const float step = engine::Time::deltaTime();
  const float speed = MyRigidbody ? MyRigidbody->velocity().magnitude() : 0.0f;

  _sideAngle = engine::Mathf::Lerp(_sideAngle, ExternalInputDirection.x, step * SideAngleSmooth);
  if (SideAxis) {
    const engine::Vector3 e = SideAxis->eulerAngles();
    // Speed multiplies the lean, so a standing body stays upright under full input; speed 5, side
    // angle 0.5 and strength 4 give 10 degrees.
    SideAxis->set_eulerAngles(engine::Vector3(e.x, e.y, speed * _sideAngle * SideAngleStrength));
  }

  // Slowing from 6 to 5 aims at +1, while speeding up aims below zero and leans the other way.
  _forwardAngle =
      engine::Mathf::Lerp(_forwardAngle, _lastFrameVelocityMagnitude - speed, step * ForwardAngleSmooth);
  if (ForwardAxis) {
    const engine::Vector3 e = ForwardAxis->eulerAngles();
    ForwardAxis->set_eulerAngles(engine::Vector3(_forwardAngle * ForwardAngleStrength, e.y, e.z));
  }
  _lastFrameVelocityMagnitude = speed;
}

void BodyTilting::FixedUpdate() { BodyTilt(); }

ENGINE_REGISTER_TYPE(BodyTilting) {
  using C = BodyTilting;
  type.Base<engine::Behaviour>();
  type.Field("ExternalInputDirection", &C::ExternalInputDirection);
  type.Field("MyRigidbody", &C::MyRigidbody);
  type.Field("SideAxis", &C::SideAxis);
  type.Field("ForwardAxis", &C::ForwardAxis);
  type.Field("SideAngleSmooth", &C::SideAngleSmooth);
  type.Field("SideAngleStrength", &C::SideAngleStrength);
  type.Field("ForwardAngleSmooth", &C::ForwardAngleSmooth);
  type.Field("ForwardAngleStrength", &C::ForwardAngleStrength);
  type.Field("_sideAngle", &C::_sideAngle);
  type.Field("_forwardAngle", &C::_forwardAngle);
  type.Field("_lastFrameVelocityMagnitude", &C::_lastFrameVelocityMagnitude);
  type.Method("BodyTilt", &C::BodyTilt);
}
