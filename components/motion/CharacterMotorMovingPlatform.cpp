// Registration of the moving-platform record and its jump-transfer choice.
#include "components/motion/CharacterMotorMovingPlatform.h"

#include "engine/reflect/TypeRegistry.h"

// Registers the jump-transfer enum and the platform record for reflection; the enum names follow
// the order of their values, 0 to 3.
ENGINE_ENUM_VALUES(MovementTransferOnJump, None, InitTransfer, PermaTransfer, PermaLocked)

ENGINE_REGISTER_TYPE(CharacterMotorMovingPlatform) {
  using C = CharacterMotorMovingPlatform;
  // The struct has no base, so none is registered; its running state is listed along with its
  // settings, down to the platform-change flag.
  type.Field("Enabled", &C::Enabled);
  type.Field("MovementTransfer", &C::MovementTransfer);
  type.Field("HitPlatform", &C::HitPlatform);
  type.Field("ActivePlatform", &C::ActivePlatform);
  type.Field("ActiveLocalPoint", &C::ActiveLocalPoint);
  type.Field("ActiveGlobalPoint", &C::ActiveGlobalPoint);
  type.Field("ActiveLocalRotation", &C::ActiveLocalRotation);
  type.Field("ActiveGlobalRotation", &C::ActiveGlobalRotation);
  type.Field("LastMatrix", &C::LastMatrix);
  type.Field("PlatformVelocity", &C::PlatformVelocity);
  type.Field("NewPlatform", &C::NewPlatform);
}
