// Curve and ping-pong height updates of the physics mover.
#include "components/procedural/ObjectMoverPhysics.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Drives a rigid body's height between two bounds while x and z stay as the body has them.
// FixedUpdate and Setup both go through UpdatePosition, which derives the height from the clock in
// curve mode and steps from the body's present height otherwise. Setup leaves AccumTime alone, so
// a curve carries on from its current phase.
void ObjectMoverPhysics::Start() {
  if (!_myRB) _myRB = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void ObjectMoverPhysics::Setup(float minY, float maxY, float speed, float currentDirection) {
  MinY = minY;
  MaxY = maxY;
  Speed = speed;
  CurrentDirection = currentDirection;
  // Covers a Setup call that comes before Start; without a body the update below would return at
  // once.
  if (!_myRB) _myRB = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  UpdatePosition();
}

void ObjectMoverPhysics::FixedUpdate() {
  UpdatePosition();
  // Advanced after the move, so the first physics step still sees the starting clock value.
  AccumTime += engine::Time::fixedDeltaTime();
}

void ObjectMoverPhysics::UpdatePosition() {
  if (!_myRB) return;
  engine::Vector3 p = _myRB->position();
  if (UseCurve) {
    const float span = std::fabs(MaxY - MinY);
    // Seconds for one trip there and back: a span of 1 at speed 2 takes 1 s. A zero speed gives
    // infinity, or NaN when the span is zero too, and the test below keeps both out of the
    // division.
    const float cycle = 2.0f * span / std::fabs(Speed);
    float u = 0.0f;
    if (cycle > 0.0f && std::isfinite(cycle)) {
      const float half = cycle / 2.0f;
      const float r = engine::Mathf::Repeat(StartingTimeOffset + AccumTime, cycle);
      // Triangle wave: with a 1 s cycle, r = 0.25 gives 0.5 on the way out and r = 0.75 gives 0.5
      // on the way back.
      u = r <= half ? r / half : 1.0f - (r - half) / half;
    } else if (span > 0.0f && !_warnedSpeed) {
      _warnedSpeed = true;
      engine::Log::Warning("ObjectMoverPhysics on '" + gameObject()->name() +
                               "' needs a Speed other than 0; it holds the curve's start.",
                           this);
    }
    const float k = Curve ? Curve->Evaluate(u) : 0.0f;
    // Min and Max sort the bounds, so the clamp also works when MinY lies above MaxY.
    p.y = engine::Mathf::Clamp(engine::Mathf::Lerp(MinY, MaxY, k), engine::Mathf::Min(MinY, MaxY),
                               engine::Mathf::Max(MinY, MaxY));
  } else {
    p.y += engine::Time::fixedDeltaTime() * Speed * CurrentDirection;
    if (p.y <= MinY) {
      p.y = MinY;
      CurrentDirection = -CurrentDirection;
    } else if (p.y >= MaxY) {
      // At speed 1 a 0.02 s step from 0.99 reaches 1.01; with MaxY = 1 the height is set to 1 and
      // the next step goes down.
      p.y = MaxY;
      CurrentDirection = -CurrentDirection;
    }
  }
  _myRB->MovePosition(p);
}

ENGINE_REGISTER_TYPE(ObjectMoverPhysics) {
  using C = ObjectMoverPhysics;
  type.Base<engine::Behaviour>();
  type.Field("_myRB", &C::_myRB);
  type.Field("MinY", &C::MinY);
  type.Field("MaxY", &C::MaxY);
  type.Field("Speed", &C::Speed);
  type.Field("CurrentDirection", &C::CurrentDirection);
  type.Field("UseCurve", &C::UseCurve);
  type.Field("Curve", &C::Curve);
  type.Field("StartingTimeOffset", &C::StartingTimeOffset);
  type.Field("AccumTime", &C::AccumTime);
}
