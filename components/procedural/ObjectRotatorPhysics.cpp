// The physics-step rotation move of the rigid-body rotator.
#include "components/procedural/ObjectRotatorPhysics.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Turns a rigid body through MoveRotation, building each target from the body's present rotation
// and one small Euler step. Start keeps a body that was set beforehand.
void ObjectRotatorPhysics::Start() {
  if (!_myRB) _myRB = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void ObjectRotatorPhysics::FixedUpdate() {
  if (!_myRB) return;
  const engine::Quaternion step = engine::Quaternion::Euler(RotationSpeed * engine::Time::fixedDeltaTime());
  const engine::Quaternion current = _myRB->rotation();
  // The order matters once the body leans: a y step on the left still spins it about the vertical,
  // on the right about its tilted up.
  _myRB->MoveRotation(IsLocal ? step * current : current * step);
}

ENGINE_REGISTER_TYPE(ObjectRotatorPhysics) {
  using C = ObjectRotatorPhysics;
  type.Base<engine::Behaviour>();
  type.Field("_myRB", &C::_myRB);
  type.Field("RotationSpeed", &C::RotationSpeed);
  type.Field("IsLocal", &C::IsLocal);
}
