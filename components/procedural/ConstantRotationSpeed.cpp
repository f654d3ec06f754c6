// The per-frame turn of the constant rotator.
#include "components/procedural/ConstantRotationSpeed.h"

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// The step is scaled by the frame's delta time, so the turn rate does not depend on the frame
// rate: 360 degrees per second over a 0.02 s frame turns 7.2 degrees.
void ConstantRotationSpeed::Update() {
  transform()->Rotate(Axis, Speed * engine::Time::deltaTime(), engine::Space::Self);
}

ENGINE_REGISTER_TYPE(ConstantRotationSpeed) {
  using C = ConstantRotationSpeed;
  type.Base<engine::Behaviour>();
  type.Field("Axis", &C::Axis);
  type.Field("Speed", &C::Speed);
}
