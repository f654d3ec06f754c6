// Per-frame travel and rolling turn of the ball roller.
#include "components/procedural/RotateByDistanceInDirection.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Rolls a transform over the ground by the distance it moved since the last frame. OnEnable renews
// the reference position, so travel made while disabled is not rolled.
void RotateByDistanceInDirection::OnEnable() {
  if (MyTransform) _lastPosition = MyTransform->position();
}

void RotateByDistanceInDirection::Update() {
  if (!MyTransform) return;
  const engine::Vector3 p = MyTransform->position();
  const engine::Vector3 d = p - _lastPosition;
  // Stored before the radius test, so travel made under an unusable radius is not rolled in one
  // jump later.
  _lastPosition = p;
  // The negated comparison also catches a NaN radius.
  if (!(Radius > 0.0f)) {
    if (!_warnedRadius)
      engine::Log::Warning("RotateByDistanceInDirection on '" + gameObject()->name() +
                               "' needs a Radius above 0; it does not roll.",
                           this);
    _warnedRadius = true;
    return;
  }
  // Up × travel is level and at right angles to the way: moving along +z rolls about +x.
  const engine::Vector3 axis = engine::Vector3::Cross(engine::Vector3::up(), d).normalized();
  // Travel divided by the circumference, in degrees: radius 0.5 gives about 3.14 around, so 1 unit
  // rolls about 114.6 degrees.
  const float degrees = d.magnitude() * 360.0f / (2.0f * engine::Mathf::PI * Radius);
  // The axis is in world space, so the roll goes on the left.
  MyTransform->set_rotation(engine::Quaternion::AngleAxis(degrees, axis) * MyTransform->rotation());
}

ENGINE_REGISTER_TYPE(RotateByDistanceInDirection) {
  using C = RotateByDistanceInDirection;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("Radius", &C::Radius);
  type.Field("_lastPosition", &C::_lastPosition);
}
