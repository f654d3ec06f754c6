// The two-hand aiming step.
#include "components/motion/TwoHandGrabController.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

// Points two root transforms, one per hand, at grab points fixed to a shared target. LateUpdate
// checks the switch and the target, then runs Aim for the left and the right with their own
// settings. Aim builds a world rotation from positions and then adds a local correction, using
// GetVectorFromAxis to learn which side of the root should face the grab point.
engine::Vector3 TwoHandGrabController::GetVectorFromAxis(Axis a) {
  switch (a) {
    case Axis::pX:
      return engine::Vector3::right();
    case Axis::pY:
      return engine::Vector3::up();
    case Axis::pZ:
      return engine::Vector3::forward();
    case Axis::mX:
      return engine::Vector3::left();
    case Axis::mY:
      return engine::Vector3::down();
    case Axis::mZ:
      return engine::Vector3::back();
  }
  // Reached only by a value outside the enumerators, which is treated as pZ.
  return engine::Vector3::forward();
}

void TwoHandGrabController::Aim(engine::Transform* root, const engine::Vector3& localOffset, Axis forwardAxis,
                                const engine::Vector3& localRotationAddition) const {
  if (!root) return;
  // TargetTransform is used unchecked here, so callers must test it first, as LateUpdate does. The
  // offset is in the target's local space and so turns and scales with it.
  const engine::Vector3 grab = TargetTransform->TransformPoint(localOffset);
  // The product works from right to left: the chosen axis is first turned onto forward, then
  // forward onto the direction to the grab point. With pX the root's right side ends up pointing
  // there. Swapping the factors would break this.
  root->set_rotation(
      engine::Quaternion::LookRotation(grab - root->position(), engine::Vector3::up()) *
      engine::Quaternion::FromToRotation(GetVectorFromAxis(forwardAxis), engine::Vector3::forward()));
  // Multiplying on the right applies the extra angles about the root's already aimed axes. It must
  // come after the aim, which overwrites the rotation and so keeps the addition from piling up
  // frame after frame.
  root->set_localRotation(root->localRotation() * engine::Quaternion::Euler(localRotationAddition));
}

void TwoHandGrabController::LateUpdate() {
  if (!IsUsed || !TargetTransform) return;
  // A missing root skips only its own hand.
  Aim(LeftRootTransform.get(), LeftLocalOffset, LeftRootForwardAxis, LeftLocalRotationAddition);
  Aim(RightRootTransform.get(), RightLocalOffset, RightRootForwardAxis, RightLocalRotationAddition);
}

ENGINE_ENUM_VALUES(TwoHandGrabController::Axis, pX, pY, pZ, mX, mY, mZ)

ENGINE_REGISTER_TYPE(TwoHandGrabController) {
  using C = TwoHandGrabController;
  type.Base<engine::Behaviour>();
  type.Field("IsUsed", &C::IsUsed);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("LeftRootTransform", &C::LeftRootTransform);
  type.Field("LeftLocalOffset", &C::LeftLocalOffset);
  type.Field("LeftRootForwardAxis", &C::LeftRootForwardAxis);
  type.Field("LeftLocalRotationAddition", &C::LeftLocalRotationAddition);
  type.Field("RightRootTransform", &C::RightRootTransform);
  type.Field("RightLocalOffset", &C::RightLocalOffset);
  type.Field("RightRootForwardAxis", &C::RightRootForwardAxis);
  type.Field("RightLocalRotationAddition", &C::RightLocalRotationAddition);
}
