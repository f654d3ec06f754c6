// The analytic two-bone solve: the law of cosines places the middle joint in the bend plane,
// and each bone turns by the smallest rotation onto its new direction.
#include "engine/anim/IKSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;

// Turns `bone` so that the direction from it to `from` becomes the direction to `to`.
void Aim(Transform* bone, Vector3 from, Vector3 to) {
  const Vector3 origin = bone->position();
  const Vector3 a = from - origin, b = to - origin;
  if (a.sqrMagnitude() < kTiny * kTiny || b.sqrMagnitude() < kTiny * kTiny) return;
  bone->set_rotation(Quaternion::Normalize(Quaternion::FromToRotation(a, b) * bone->rotation()));
}

// A unit vector perpendicular to `axis`.
Vector3 AnyPerpendicular(Vector3 axis) {
  Vector3 p = Vector3::Cross(axis, Vector3::up());
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(axis, Vector3::right());
  return p.normalized();
}

}  // namespace

float IKWeight(float weight) { return std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight); }

void IKLimb::Reach(Vector3 goal, bool movePosition, Quaternion goalRotation, float rotationWeight) const {
  if (!complete()) return;
  Transform* t1 = bone1.get();
  Transform* t2 = bone2.get();
  Transform* t3 = bone3.get();
  if (movePosition) {
    const Vector3 a = t1->position(), b = t2->position(), c = t3->position();
    const float l1 = Vector3::Distance(a, b), l2 = Vector3::Distance(b, c);
    const Vector3 toGoal = goal - a;
    const float reach = toGoal.magnitude();
    if (l1 > kTiny && l2 > kTiny && reach > kTiny && std::isfinite(reach)) {
      const Vector3 axis = toGoal / reach;
      // The bend plane: from the hint, else from where the joint is now, else any.
      Vector3 side;
      for (Vector3 hint : {bendGoal ? bendGoal->position() : b, b}) {
        const Vector3 off = hint - a;
        side = off - axis * Vector3::Dot(off, axis);
        if (side.sqrMagnitude() > 1e-8f) break;
      }
      side = side.sqrMagnitude() > 1e-8f ? side.normalized() : AnyPerpendicular(axis);
      // Beyond reach the limb lies straight toward the goal; too near, it folds as far as it can.
      const float d = std::clamp(reach, std::fabs(l1 - l2) + kTiny, l1 + l2);
      const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
      const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
      const Vector3 mid = a + axis * (l1 * cosA) + side * (l1 * sinA);
      const Vector3 end = a + axis * d;
      Aim(t1, b, mid);
      Aim(t2, t3->position(), end);
    }
  }
  const float wr = IKWeight(rotationWeight);
  if (wr > 0) t3->set_rotation(Quaternion::Slerp(t3->rotation(), goalRotation, wr));
}

Vector3 IKSolver::targetPosition() const { return target ? target->position() : position; }

Quaternion IKSolver::targetRotation() const { return target ? target->rotation() : rotation; }

void IKSolver::Solve() const {
  if (!limb.complete()) return;
  const float wp = IKWeight(positionWeight);
  const float wr = IKWeight(rotationWeight);
  if (wp == 0 && wr == 0) return;
  const Vector3 goal = targetPosition();
  // A target on the limb's root names no direction to reach in.
  const bool move = wp > 0 && Vector3::Distance(goal, limb.bone1->position()) > kTiny;
  limb.Reach(Vector3::Lerp(limb.bone3->position(), goal, wp), move, targetRotation(), wr);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::IKLimb) {
  type.Field("bone1", &IKLimb::bone1);
  type.Field("bone2", &IKLimb::bone2);
  type.Field("bone3", &IKLimb::bone3);
  type.Field("bendGoal", &IKLimb::bendGoal);
}

ENGINE_REGISTER_TYPE(engine::IKSolver) {
  type.Field("limb", &IKSolver::limb);
  type.Field("target", &IKSolver::target);
  type.Field("position", &IKSolver::position);
  type.Field("rotation", &IKSolver::rotation);
  type.Field("positionWeight", &IKSolver::positionWeight);
  type.Field("rotationWeight", &IKSolver::rotationWeight);
}
