// The inverse-kinematics components: one limb, a biped's four limbs, and the full-body solver
// that also moves the body toward effectors its limbs cannot reach. All solve after the animators.
#pragma once

#include "engine/anim/IKSolver.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Base of the solver components: takes part in the frame's inverse-kinematics stage while enabled.
class IKComponent : public Behaviour {
 public:
  /// Solves once on the current pose.
  virtual void Solve() = 0;
  void OnEnable() override;
  void OnDisable() override;
};

/// One two-bone limb.
class LimbIK : public IKComponent {
 public:
  /// The limb and its target.
  IKSolver solver;
  void Solve() override { solver.Solve(); }
};

/// Four limb solvers, solved left foot, right foot, left hand, right hand.
class LimbBipedIK : public IKComponent {
 public:
  /// One solver per limb.
  IKSolver leftFoot, rightFoot, leftHand, rightHand;
  void Solve() override;
};

/// Where a full-body effector wants its limb's end: the target transform when set, else `position` and
/// `rotation`, by the two weights in [0, 1].
struct IKEffector {
  /// The target transform; when empty, `position` and `rotation` are the target.
  Ref<Transform> target;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  /// Weights in [0, 1] (NaN counts as 0).
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
  /// Where the target is.
  Vector3 targetPosition() const { return target ? target->position() : position; }
  Quaternion targetRotation() const { return target ? target->rotation() : rotation; }
};

/// A biped body (`body`, the transform all four limbs hang from) with four limbs and an effector for each.
/// Before the limbs solve, the body moves by the position-weighted mean of how far each weighted goal lies
/// beyond its limb's reach (straight-limb length from the limb's root), scaled by `bodyPull` in [0, 1]: one
/// unreachable effector drags the body until its limb reaches, opposite pulls cancel, and reachable
/// effectors never move the body. Then each limb reaches as far as it can.
class FullBodyBipedIK : public IKComponent {
 public:
  /// The transform the limbs hang from, moved toward unreachable effectors.
  Ref<Transform> body;
  /// The four limbs.
  IKLimb leftHandLimb, rightHandLimb, leftFootLimb, rightFootLimb;
  /// The effector of each limb.
  IKEffector leftHand, rightHand, leftFoot, rightFoot;
  /// Share of the overshoot the body follows, in [0, 1].
  float bodyPull = 1.0f;
  void Solve() override;
};

}  // namespace engine
