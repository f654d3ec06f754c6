// The forward lane mover.
#include "levels/builders/GenericStraightRunnerMovementController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves a rigid body forward on fixed steps and sideways on request, through one shared body.
// Setup opens the _canMove gate that CustomFixedUpdate checks and Stop closes it, while Move
// ignores the gate. Both movers write a new position and then zero the velocity. Without a body
// they return early and the position getters give 0.
float GenericStraightRunnerMovementController::PositionZ() const {
  return _transform ? _transform->position().z : 0.0f;
}

float GenericStraightRunnerMovementController::PositionX() const {
  return _rigidbody ? _rigidbody->position().x : 0.0f;
}

// With _xRange from -2 to 2, a body at x = 1 gives (1 + 2) / 4 = 0.75.
float GenericStraightRunnerMovementController::PositionXNormalized() const {
  return engine::Mathf::InverseLerp(_xRange.x, _xRange.y, PositionX());
}

void GenericStraightRunnerMovementController::Setup() {
  _canMove = true;
  // A fixed value, not read from the body; it matches a body midway in _xRange, such as x = 0 for
  // -2 to 2.
  OnXPositionChangedNormalized.Invoke(0.5f);
}

void GenericStraightRunnerMovementController::Move(float deltaX) {
  engine::Rigidbody* body = _rigidbody.get();
  if (!body) return;
  const engine::Vector3 position = body->position();
  const float newX = engine::Mathf::Clamp(position.x + _moveFactor * deltaX, _xRange.x, _xRange.y);
  body->MovePosition(engine::Vector3(newX, position.y, position.z));
  body->set_velocity(engine::Vector3::zero());
  // Compares with the x before the move, so pushing against an edge raises nothing: at x = 2 with
  // a limit of 2, a positive step clamps back to 2.
  if (newX != position.x)
    OnXPositionChangedNormalized.Invoke(engine::Mathf::InverseLerp(_xRange.x, _xRange.y, newX));
}

void GenericStraightRunnerMovementController::Stop() { _canMove = false; }

void GenericStraightRunnerMovementController::CustomFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.get();
  if (!_canMove || !body) return;
  // Scaling by the step length keeps the speed per second: 0.02 s at speed 5 advances z by 0.1.
  body->MovePosition(body->position() +
                     engine::Vector3::forward() * (engine::Time::fixedDeltaTime() * _speed));
  body->set_velocity(engine::Vector3::zero());
}

void GenericStraightRunnerMovementController::FixedUpdate() {
  if (_selfCallFixedUpdate) CustomFixedUpdate();
}

void GenericStraightRunnerMovementController::Reset() {
  _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  _transform = engine::Ref<engine::Transform>(transform());
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerMovementController) {
  using C = GenericStraightRunnerMovementController;
  type.Base<engine::Behaviour>();
  type.Field("_rigidbody", &C::_rigidbody);
  type.Field("_transform", &C::_transform);
  type.Field("_speed", &C::_speed);
  type.Field("_moveFactor", &C::_moveFactor);
  type.Field("_xRange", &C::_xRange);
  type.Field("_canMove", &C::_canMove);
  type.Field("_selfCallFixedUpdate", &C::_selfCallFixedUpdate);
  type.Property("Speed", &C::Speed);
  type.Method("SetSpeed", &C::SetSpeed);
  type.Method("Setup", &C::Setup);
  type.Method("Move", &C::Move);
  type.Method("Stop", &C::Stop);
  type.Method("CustomFixedUpdate", &C::CustomFixedUpdate);
  type.Reset(&C::Reset);
}
