// Inverse kinematics: the two-bone limb solver and the weight rule every solver shares.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {

/// A weight as solvers use it: clamped to [0, 1], NaN as 0.
float IKWeight(float weight);

/// The bones of a two-bone limb: upper (`bone1`), lower (`bone2`) and end (`bone3`), each a descendant of the
/// one before; `bendGoal`, when set, is a point on the side the middle joint bends toward.
struct IKLimb {
  /// Upper, lower and end bone.
  Ref<Transform> bone1, bone2, bone3;
  /// A point on the side the middle joint bends toward (optional).
  Ref<Transform> bendGoal;
  /// True when the three bones are set.
  bool complete() const { return bone1 && bone2 && bone3; }
  /// Turns the limb so that its end reaches `goal` (or, beyond reach, points straight at it), keeping the
  /// bone lengths; the joint bends toward `bendGoal`, or where it bent before. A goal at the limb's root
  /// leaves the pose. Then turns the end toward `goalRotation` by `rotationWeight`.
  void Reach(Vector3 goal, bool movePosition, Quaternion goalRotation, float rotationWeight) const;
};

/// A two-bone limb reaching for a target: the target transform when set, else `position` and `rotation`.
/// The end moves toward the target by `positionWeight` (the goal is the animated end blended toward the
/// target) and turns toward it by `rotationWeight`; with both weights 0 the animated pose is untouched.
struct IKSolver {
  /// The bones solved.
  IKLimb limb;
  /// The target transform; when empty, `position` and `rotation` are the target.
  Ref<Transform> target;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  /// How far the end goes toward the target's position and turns toward its rotation, in [0, 1].
  float positionWeight = 1.0f;
  float rotationWeight = 0.0f;

  /// Solves once on the current pose (the frame calls this after the animators).
  void Solve() const;
  /// Where the target is.
  Vector3 targetPosition() const;
  Quaternion targetRotation() const;
};

}  // namespace engine
