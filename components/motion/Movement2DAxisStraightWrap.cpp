// The straight wrapping 2D mover's step.
#include "components/motion/Movement2DAxisStraightWrap.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

void Movement2DAxisStraightWrap::SetLimits(engine::Vector2 horizontal, engine::Vector2) {
  Limits = horizontal;
}

void Movement2DAxisStraightWrap::CustomUpdate(float deltaTime) {
  if (!RB) return;
  const engine::Vector2 direction = MovementAxis.normalized();
  if (direction == engine::Vector2::zero()) return;
  engine::Vector2 p = RB->position() + MovementAxis * (Speed * deltaTime);
  const float d = engine::Vector2::Dot(p, direction);
  const float span = Limits.y - Limits.x;
  if (d > Limits.y && span > 0.0f) {
    // Lands at the lower limit plus the overshoot (wrapped again when it exceeds the span).
    const float landing = Limits.x + engine::Mathf::Repeat(d - Limits.y, span);
    p += direction * (landing - d);
  }
  RB->MovePosition(p);
}

ENGINE_REGISTER_TYPE(Movement2DAxisStraightWrap) {
  using C = Movement2DAxisStraightWrap;
  type.Base<Movement2DBase>();
  type.Field("Limits", &C::Limits);
  type.Field("MovementAxis", &C::MovementAxis);
  type.Field("Speed", &C::Speed);
}
