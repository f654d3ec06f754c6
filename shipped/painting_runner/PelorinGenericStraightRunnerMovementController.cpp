// The painting runner's forward and sideways mover.
#include "shipped/painting_runner/PelorinGenericStraightRunnerMovementController.h"

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves the player's rigid body by setting target positions and zeroing its velocity, so physics
// adds no drift. Setup enables forward motion, which FixedUpdate drives through MoveForward until
// Stop; sideways steps come from Move and do not depend on `_canMove`. Listeners receive the
// lateral position as 0..1.
float PelorinGenericStraightRunnerMovementController::PositionZ() const {
  engine::Transform* t = _transform.get();
  return t ? t->position().z : 0.0f;
}

float PelorinGenericStraightRunnerMovementController::PositionX() const {
  engine::Rigidbody* rb = _rigidbody.get();
  return rb ? rb->position().x : 0.0f;
}

// With the range -2..2, x = 1 gives 0.75. Without a body x counts as 0, which gives 0.5.
float PelorinGenericStraightRunnerMovementController::PositionXNormalized() const {
  return engine::Mathf::InverseLerp(_xRange.x, _xRange.y, PositionX());
}

void PelorinGenericStraightRunnerMovementController::Setup() {
  _canMove = true;
  OnXPositionChangedNormalized.Invoke(0.5f);
}

void PelorinGenericStraightRunnerMovementController::Move(float deltaX) {
  engine::Rigidbody* rb = _rigidbody.get();
  if (!rb) return;
  engine::Vector3 p = rb->position();
  // With a factor of 1, x = 1.9 and an input of 0.3 reach 2.2, clamped to 2.
  float newX = engine::Mathf::Clamp(p.x + _moveFactor * deltaX, _xRange.x, _xRange.y);
  rb->MovePosition(engine::Vector3(newX, p.y, p.z));
  rb->set_velocity(engine::Vector3(0, 0, 0));
  // Pushing against the edge of the range leaves x unchanged and raises nothing.
  if (newX != p.x)
    OnXPositionChangedNormalized.Invoke(engine::Mathf::InverseLerp(_xRange.x, _xRange.y, newX));
}

void PelorinGenericStraightRunnerMovementController::Stop() { _canMove = false; }

void PelorinGenericStraightRunnerMovementController::MoveForward(float dt) {
  engine::Rigidbody* rb = _rigidbody.get();
  if (!_canMove || !rb) return;
  engine::Transform* t = _transform.get();
  // Without a transform, forward is world +z.
  engine::Vector3 forward = t ? t->forward() : engine::Vector3(0, 0, 1);
  rb->MovePosition(rb->position() + forward * (_speed * dt));
  rb->set_velocity(engine::Vector3(0, 0, 0));
}

void PelorinGenericStraightRunnerMovementController::FixedUpdate() {
  if (_selfCallPhysicsStep) MoveForward(engine::Time::deltaTime());
}

ENGINE_REGISTER_TYPE(PelorinGenericStraightRunnerMovementController) {
  using C = PelorinGenericStraightRunnerMovementController;
  type.Base<engine::Behaviour>();
  type.Field("_rigidbody", &C::_rigidbody);
  type.Field("_transform", &C::_transform);
  type.Field("_speed", &C::_speed);
  type.Field("_moveFactor", &C::_moveFactor);
  type.Field("_xRange", &C::_xRange);
  type.Field("_canMove", &C::_canMove);
  type.Field("_selfCallPhysicsStep", &C::_selfCallPhysicsStep);
  type.Method("Stop", &C::Stop);
  type.Method("SetSpeed", &C::SetSpeed);
}
