// The physics-step angle move of the 2D rotator.
#include "components/procedural/ObjectRotator2DPhysics.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Adds the step to the body's present angle, not to a stored one, so turns from elsewhere are
// kept. At 30 degrees per second a 0.02 s step adds 0.6 degrees.
void ObjectRotator2DPhysics::FixedUpdate() {
  if (RB) RB->MoveRotation(RB->rotation() + RotationSpeedZ * engine::Time::fixedDeltaTime());
}

ENGINE_REGISTER_TYPE(ObjectRotator2DPhysics) {
  using C = ObjectRotator2DPhysics;
  type.Base<engine::Behaviour>();
  type.Field("RB", &C::RB);
  type.Field("RotationSpeedZ", &C::RotationSpeedZ);
}
