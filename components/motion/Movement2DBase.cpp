// The 2D mover base: its body, wake-time position and bracketed teleport.
#include "components/motion/Movement2DBase.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Gives the 2D movers their shared body handling. A subclass that overrides Awake must call this
// one, or InitialPosition is not recorded. MoveTo sets the position directly instead of sweeping,
// and raises both events even when RB is missing.
void Movement2DBase::Reset() { RB = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>()); }

void Movement2DBase::Awake() {
  if (RB) InitialPosition = engine::Vector3(RB->position().x, RB->position().y, 0.0f);
}

void Movement2DBase::MoveTo(engine::Vector3 position) {
  OnBeforeMove.Invoke();
  if (RB) RB->set_position(engine::Vector2(position.x, position.y));
  OnAfterMove.Invoke();
}

ENGINE_REGISTER_TYPE(Movement2DBase) {
  using C = Movement2DBase;
  type.Base<engine::Behaviour>();
  type.Field("RB", &C::RB);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Reset(&C::Reset);
}
