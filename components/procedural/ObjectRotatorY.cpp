// The late turn of the vertical spinner.
#include "components/procedural/ObjectRotatorY.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Spins a transform about an up axis in the late phase of the frame. Awake assigns the object's
// own transform unconditionally, replacing one set in the editor.
void ObjectRotatorY::Awake() { _transform = engine::Ref<engine::Transform>(transform()); }

void ObjectRotatorY::LateUpdate() {
  if (!_transform) return;
  const engine::Quaternion step =
      engine::Quaternion::Euler(0.0f, YRotationSpeed * engine::Time::deltaTime(), 0.0f);
  // On the right, the step follows the transform's own up; on the left, it turns about the
  // vertical even when the object leans.
  if (IsRotationLocal)
    _transform->set_localRotation(_transform->localRotation() * step);
  else
    _transform->set_rotation(step * _transform->rotation());
}

ENGINE_REGISTER_TYPE(ObjectRotatorY) {
  using C = ObjectRotatorY;
  type.Base<engine::Behaviour>();
  type.Field("YRotationSpeed", &C::YRotationSpeed);
  type.Field("IsRotationLocal", &C::IsRotationLocal);
  type.Field("_transform", &C::_transform);
}
