// Aims two arms at grab points on a held object, late in every frame.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"

/// While `IsUsed`, late in every frame (after animation), turns each hand's root so that its chosen
/// axis points at the grab point `LocalOffset` on `TargetTransform` (world up kept up), then adds the
/// hand's local rotation. The left hand is aimed first. A hand without a root, or everything without
/// a target, is left untouched.
class TwoHandGrabController : public engine::Behaviour {
 public:
  /// A root's local axis, by sign and name.
  enum class Axis {
    pX = 0,  ///< Right.
    pY = 1,  ///< Up.
    pZ = 2,  ///< Forward.
    mX = 3,  ///< Left.
    mY = 4,  ///< Down.
    mZ = 5,  ///< Back.
  };

  /// Aim the arms.
  bool IsUsed = false;
  /// The grabbed object.
  engine::Ref<engine::Transform> TargetTransform;
  /// The left arm's root, turned towards its grab point.
  engine::Ref<engine::Transform> LeftRootTransform;
  /// The left grab point, in `TargetTransform`'s local space.
  engine::Vector3 LeftLocalOffset{-0.25f, 0.0f, 0.0f};
  /// The left root's axis that points at the grab point.
  Axis LeftRootForwardAxis = Axis::mX;
  /// Euler degrees added to the left root's local rotation after aiming.
  engine::Vector3 LeftLocalRotationAddition;
  /// The right arm's root, turned towards its grab point.
  engine::Ref<engine::Transform> RightRootTransform;
  /// The right grab point, in `TargetTransform`'s local space.
  engine::Vector3 RightLocalOffset{-0.25f, 0.0f, 0.0f};
  /// The right root's axis that points at the grab point.
  Axis RightRootForwardAxis = Axis::mX;
  /// Euler degrees added to the right root's local rotation after aiming.
  engine::Vector3 RightLocalRotationAddition;

  /// The unit vector of an axis: `pX` right, `pY` up, `pZ` forward, `mX` left, `mY` down, `mZ` back.
  static engine::Vector3 GetVectorFromAxis(Axis a);

  /// Aims both hands while `IsUsed`.
  void LateUpdate() override;

 private:
  void Aim(engine::Transform* root, const engine::Vector3& localOffset, Axis forwardAxis,
           const engine::Vector3& localRotationAddition) const;
};

ENGINE_ENUM_NAME(TwoHandGrabController::Axis, "TwoHandGrabController.Axis")
