// The camera follower: moves a rig towards a target on a chosen set of axes, optionally never
// backwards, optionally copying the target's rotation, with a timed rotation correction.
#pragma once

#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/runtime/Routine.h"

/// Follows late in every frame (or in every physics step) whenever `IsSelfUpdating` is set or
/// the behaviour is updating in gameplay, so by default the rig follows in menus too. Missing
/// `Target` or `CameraTransform` make a follow step do nothing.
class FollowTargetTransformController : public GameplayBehaviourBaseUpdateable {
 public:
  /// Which axes of the goal come from the target; the others keep the rig's coordinate.
  enum class FollowType {
    AllAxes = 0,  ///< x, y and z.
    YZ = 1,       ///< y and z.
    Z = 2,        ///< z.
    Y = 3,        ///< y.
    X = 4,        ///< x.
    XZ = 5,       ///< x and z.
    XY = 6,       ///< x and y.
  };

  /// Approach rate per second: each step closes this × delta time of the gap (clamped to [0, 1]).
  float CameraFollowLerpSpeed = 10.0f;
  /// What is moved (the camera rig's root).
  engine::Ref<engine::Transform> CameraTransform;
  /// Follow late in every frame; false: in every physics step.
  bool UseLateUpdate = true;
  /// Jump onto the goal instead of approaching it.
  bool IsInstant = false;
  /// Add `PositionOffset` to the target's position.
  bool UsePositionOffset = false;
  /// World offset of the goal.
  engine::Vector3 PositionOffset;
  /// Copy the target's rotation onto `RotationFollowTransform`.
  bool UseRotationFollow = false;
  /// What receives the rotation.
  engine::Ref<engine::Transform> RotationFollowTransform;
  /// Euler degrees applied after the target's rotation, in the target's frame.
  engine::Vector3 RotationFollowAngleOffset = engine::Vector3(60.0f, 0.0f, 0.0f);
  /// World rotation (Euler degrees) reached by the rotation correction.
  engine::Vector3 CorrectRotation;
  /// Duration of the rotation correction, seconds of scaled time; 0 or less sets it at once.
  float CorrectRotationTime = 1.0f;
  /// Progress of the rotation correction over [0, 1].
  engine::AnimationCurvePtr CorrectRotationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Which axes follow.
  FollowType FollowMode = FollowType::AllAxes;
  /// False: the goal never goes below the largest x reached.
  bool CanMoveBackInX = true;
  /// False: the goal never goes below the largest y reached.
  bool CanMoveBackInY = true;
  /// False: the goal never goes below the largest z reached.
  bool CanMoveBackInZ = true;
  /// Largest goal coordinate reached per axis (reset to the target's position when `Target` is set).
  engine::Vector3 MaxPositionReached;
  /// What is followed (designer field behind `Target`).
  engine::Ref<engine::Transform> _target;

  /// What is followed.
  engine::Ref<engine::Transform> Target() const { return _target; }
  /// Stores the target; a live one also resets `MaxPositionReached` to its world position.
  void set_Target(engine::Ref<engine::Transform> target);

  /// One follow step onto the goal at once.
  void ApplyInstant() { Apply(true); }
  /// One follow step: goal from the target, axis choice, no-move-back, approach, rotation copy.
  void Apply(bool isInstant);
  /// One follow step with `IsInstant`, under the same condition as the per-frame follow (designer command).
  void UpdatePosition();
  /// Starts the routine "CorrectRotationCRT" (designer command).
  void ApplyRotationCorrection();

  /// The updateable set-up, then the rig onto the bare target position.
  void Setup() override;
  /// The updateable stop, then the rotation correction is stopped.
  void Stop() override;
  /// Does nothing: the follow runs from `LateUpdate` or `FixedUpdate`.
  void CustomUpdate() override {}
  /// The follow step when `UseLateUpdate`.
  void LateUpdate() override;
  /// The follow step when not `UseLateUpdate`.
  void FixedUpdate() override;

 private:
  bool ShouldFollow() const { return IsSelfUpdating || IsUpdatingInGameplay(); }
  engine::Routine CorrectRotationCRT();
};

ENGINE_ENUM_NAME(FollowTargetTransformController::FollowType, "FollowTargetTransformController.FollowType")
