// Rest capture and kinematic bobbing of the physics up-and-down component.
#include "components/procedural/SineUpDownPhysics.h"

#include "components/procedural/SineWave.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Captures the body's position on enable and computes each physics step's goal from that rest and
// game time, not from the last position, so errors do not add up.
void SineUpDownPhysics::Reset() { RB = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }

void SineUpDownPhysics::OnEnable() {
  if (RB) InitialPosition = RB->position();
}

void SineUpDownPhysics::FixedUpdate() {
  if (!RB) return;
  // Bodies with equal `Period` bob in step; at time 0.75 with `Period` 1 the blend is 0, which
  // gives `MinYOffset`.
  const float s = SineWave::Unit(Period, engine::Time::time(), 0.0f);
  RB->MovePosition(InitialPosition + engine::Vector3::up() * engine::Mathf::Lerp(MinYOffset, MaxYOffset, s));
}

void SineUpDownPhysics::OnDisable() {
  if (ResetPositionOnDisable && RB) RB->set_position(InitialPosition);
}

ENGINE_REGISTER_TYPE(SineUpDownPhysics) {
  using C = SineUpDownPhysics;
  type.Base<engine::Behaviour>();
  type.Field("RB", &C::RB);
  type.Field("ResetPositionOnDisable", &C::ResetPositionOnDisable);
  type.Field("Period", &C::Period);
  type.Field("MinYOffset", &C::MinYOffset);
  type.Field("MaxYOffset", &C::MaxYOffset);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Reset(&C::Reset);
}
