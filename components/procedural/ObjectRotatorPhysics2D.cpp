// The physics-step angle move of the own-body 2D rotator.
#include "components/procedural/ObjectRotatorPhysics2D.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Turns a 2D body by adding one step to its present angle in every physics step. Start looks for a
// body on the same object only when none was set; while there is none, FixedUpdate does nothing.
void ObjectRotatorPhysics2D::Start() {
  if (!_myRB) _myRB = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void ObjectRotatorPhysics2D::FixedUpdate() {
  if (_myRB) _myRB->MoveRotation(_myRB->rotation() + RotationSpeed * engine::Time::fixedDeltaTime());
}

ENGINE_REGISTER_TYPE(ObjectRotatorPhysics2D) {
  using C = ObjectRotatorPhysics2D;
  type.Base<engine::Behaviour>();
  type.Field("_myRB", &C::_myRB);
  type.Field("RotationSpeed", &C::RotationSpeed);
}
