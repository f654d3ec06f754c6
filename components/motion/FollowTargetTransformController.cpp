// The camera follower's follow step, set-up placement and rotation correction.
#include "components/motion/FollowTargetTransformController.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves a camera transform by steps that all pass through `Apply`; the callers differ in when they
// run, whether they check the follow condition and whether they jump. Set-up instead places the
// camera directly. `MaxPositionReached` carries the no-move-back limit from step to step, and
// setting a target restarts it. The rotation correction runs apart from this as a named routine,
// which stopping ends.
void FollowTargetTransformController::set_Target(engine::Ref<engine::Transform> target) {
  _target = target;
  // Without this, a new target behind the old one would be held at the old maximum on the axes
  // that can't move back.
  if (_target) MaxPositionReached = _target->position();
}

void FollowTargetTransformController::Apply(bool isInstant) {
  if (!_target || !CameraTransform) return;
  engine::Vector3 goal = _target->position();
  if (UsePositionOffset) goal += PositionOffset;

  const engine::Vector3 rig = CameraTransform->position();
  bool useX = true, useY = true, useZ = true;
  switch (FollowMode) {
    case FollowType::AllAxes:
      break;
    case FollowType::YZ:
      useX = false;
      break;
    case FollowType::Z:
      useX = useY = false;
      break;
    case FollowType::Y:
      useX = useZ = false;
      break;
    case FollowType::X:
      useY = useZ = false;
      break;
    case FollowType::XZ:
      useY = false;
      break;
    case FollowType::XY:
      useZ = false;
      break;
  }
  // Taking the rig's own coordinate also drops the offset on that axis: in mode XZ, with the rig
  // at y 5 and the target at y 2, the goal has y 5.
  if (!useX) goal.x = rig.x;
  if (!useY) goal.y = rig.y;
  if (!useZ) goal.z = rig.z;

  // The no-move-back rule holds on every flagged axis, also on one the rig kept.
  if (!CanMoveBackInX) goal.x = MaxPositionReached.x = std::max(MaxPositionReached.x, goal.x);
  // With a maximum of 8, a goal of 6 is raised to 8, while 9 passes and becomes the new maximum.
  // Goals are recorded, not rig positions, so the rig may still lag behind the maximum.
  if (!CanMoveBackInY) goal.y = MaxPositionReached.y = std::max(MaxPositionReached.y, goal.y);
  if (!CanMoveBackInZ) goal.z = MaxPositionReached.z = std::max(MaxPositionReached.z, goal.z);

  // At speed 10 and a 0.02 s step the factor is 0.2, so a gap of 5 shrinks by 1; a step of 0.1 s
  // or longer lands on the goal.
  if (!isInstant) goal = engine::Vector3::Lerp(rig, goal, CameraFollowLerpSpeed * engine::Time::deltaTime());
  CameraTransform->set_position(goal);

  // The rotation is set at once even when the position is only approaching its goal.
  if (UseRotationFollow && RotationFollowTransform)
    RotationFollowTransform->set_rotation(_target->rotation() *
                                          engine::Quaternion::Euler(RotationFollowAngleOffset));
}

void FollowTargetTransformController::UpdatePosition() {
  if (ShouldFollow()) Apply(IsInstant);
}

void FollowTargetTransformController::ApplyRotationCorrection() {
  // `Stop` ends the routine by this same name, so the two strings must match.
  StartRoutine("CorrectRotationCRT", CorrectRotationCRT());
}

engine::Routine FollowTargetTransformController::CorrectRotationCRT() {
  if (!RotationFollowTransform) co_return;
  float t = 0.0f;
  // Both ends are read once, so changing `CorrectRotation` during a correction has no effect on
  // it, whereas the duration and curve are read again each frame.
  const engine::Quaternion start = RotationFollowTransform->rotation();
  const engine::Quaternion end = engine::Quaternion::Euler(CorrectRotation);
  while (t < CorrectRotationTime) {
    const float progress = CorrectRotationCurve ? CorrectRotationCurve->Evaluate(t / CorrectRotationTime)
                                                : t / CorrectRotationTime;
    // Checked again on each pass because the transform may have gone during the wait.
    if (RotationFollowTransform)
      RotationFollowTransform->set_rotation(engine::Quaternion::Slerp(start, end, progress));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The last pass ran with t still below the duration, so this closes what is left and gives the
  // exact end whatever the curve's final value.
  if (RotationFollowTransform) RotationFollowTransform->set_rotation(end);
}

void FollowTargetTransformController::Setup() {
  GameplayBehaviourBaseUpdateable::Setup();
  // The offset, `FollowMode` and the no-move-back limits play no part here; they take effect from
  // the first follow step.
  if (_target && CameraTransform) CameraTransform->set_position(_target->position());
}

void FollowTargetTransformController::Stop() {
  GameplayBehaviourBaseUpdateable::Stop();
  StopRoutine("CorrectRotationCRT");
}

void FollowTargetTransformController::LateUpdate() {
  if (UseLateUpdate && ShouldFollow()) Apply(IsInstant);
}

void FollowTargetTransformController::FixedUpdate() {
  // Tests the opposite of `LateUpdate`, so for a given flag value only one of the two callbacks
  // follows.
  if (!UseLateUpdate && ShouldFollow()) Apply(IsInstant);
}

ENGINE_ENUM_VALUES(FollowTargetTransformController::FollowType, AllAxes, YZ, Z, Y, X, XZ, XY)

ENGINE_REGISTER_TYPE(FollowTargetTransformController) {
  using C = FollowTargetTransformController;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("CameraFollowLerpSpeed", &C::CameraFollowLerpSpeed);
  type.Field("_target", &C::_target);
  type.Field("CameraTransform", &C::CameraTransform);
  type.Field("UseLateUpdate", &C::UseLateUpdate);
  type.Field("IsInstant", &C::IsInstant);
  type.Field("UsePositionOffset", &C::UsePositionOffset);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("UseRotationFollow", &C::UseRotationFollow);
  type.Field("RotationFollowTransform", &C::RotationFollowTransform);
  type.Field("RotationFollowAngleOffset", &C::RotationFollowAngleOffset);
  type.Field("CorrectRotation", &C::CorrectRotation);
  type.Field("CorrectRotationTime", &C::CorrectRotationTime);
  type.Field("CorrectRotationCurve", &C::CorrectRotationCurve);
  type.Field("FollowMode", &C::FollowMode);
  type.Field("CanMoveBackInX", &C::CanMoveBackInX);
  type.Field("CanMoveBackInY", &C::CanMoveBackInY);
  type.Field("CanMoveBackInZ", &C::CanMoveBackInZ);
  type.Field("MaxPositionReached", &C::MaxPositionReached);
  type.Property("Target", &C::Target, &C::set_Target);
  type.Method("ApplyInstant", &C::ApplyInstant);
  type.Method("UpdatePosition", &C::UpdatePosition);
  type.Method("ApplyRotationCorrection", &C::ApplyRotationCorrection);
}
