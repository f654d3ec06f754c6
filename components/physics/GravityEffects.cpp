// Constant per-body gravity and the scene's world gravity.
#include "components/physics/GravityEffects.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

// Adds a steady acceleration to one body on each physics step and, in a separate behaviour, writes
// the world's gravity. With UsePhysicsGravity on, the first copies the world's value once in
// Awake, so a later SetGravity does not reach it and the order of waking decides which value it
// gets.
void ConstantGravityForce::Reset() {
  _myRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void ConstantGravityForce::Awake() {
  if (!_myRigidbody) Reset();
  // Overwrites whatever Gravity was set to: a world gravity of (0, -9.81, 0) at scale 0.5 gives
  // (0, -4.905, 0).
  if (UsePhysicsGravity) Gravity = engine::Physics::gravity() * GravityScale;
}

void ConstantGravityForce::FixedUpdate() {
  if (_myRigidbody && !_myRigidbody->isKinematic())
    _myRigidbody->AddForce(Gravity, engine::ForceMode::Acceleration);
}

// GravityVector is not normalised, so its length scales the result too.
void GravityRuntimeManager::SetGravity() { engine::Physics::set_gravity(GravityVector * GravityScale); }

ENGINE_REGISTER_TYPE(ConstantGravityForce) {
  using T = ConstantGravityForce;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &T::_myRigidbody);
  type.Field("UsePhysicsGravity", &T::UsePhysicsGravity);
  type.Field("GravityScale", &T::GravityScale);
  type.Field("Gravity", &T::Gravity);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(GravityRuntimeManager) {
  using T = GravityRuntimeManager;
  type.Base<engine::Behaviour>();
  type.Field("GravityScale", &T::GravityScale);
  type.Field("GravityVector", &T::GravityVector);
  type.Method("SetGravity", &T::SetGravity);
}
