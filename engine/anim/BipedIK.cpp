// The solver components and the frame stage they solve in.
#include "engine/anim/BipedIK.h"

#include <algorithm>

#include "engine/anim/IKSystem.h"

namespace engine {

// Enabled solver components put themselves in IKSystem's list, which calls Solve on each of them
// once per pass. The limb version just runs four separate solvers. The full-body one blends four
// goals from the animated pose, shifts the body toward goals out of reach, and only then bends the
// limbs, so that they reach from roots that have already moved.
void IKComponent::OnEnable() { IKSystem::Get().Add(this); }

void IKComponent::OnDisable() {
  // Looks the system up without creating it: with no runtime or no IKSystem there is no list to
  // leave.
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (IKSystem* s = rt->FindService<IKSystem>()) s->Remove(this);
}

void LimbBipedIK::Solve() {
  leftFoot.Solve();
  rightFoot.Solve();
  leftHand.Solve();
  rightHand.Solve();
}

void FullBodyBipedIK::Solve() {
  struct Pair {
    const IKLimb* limb;
    const IKEffector* effector;
  };
  const Pair pairs[] = {{&leftHandLimb, &leftHand},
                        {&rightHandLimb, &rightHand},
                        {&leftFootLimb, &leftFoot},
                        {&rightFootLimb, &rightFoot}};
  // The goals as the animated pose blends toward the effectors.
  Vector3 goals[4];
  float weights[4];
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    weights[i] = IKWeight(pairs[i].effector->positionWeight);
    if (pairs[i].limb->complete()) {
      goals[i] =
          Vector3::Lerp(pairs[i].limb->bone3->position(), pairs[i].effector->targetPosition(), weights[i]);
      any = any || weights[i] > 0 || IKWeight(pairs[i].effector->rotationWeight) > 0;
    }
  }
  // Nothing has been written yet, so the animated pose stays as it was. A rotation weight alone
  // gets past this point but can't move the body, since only position weights count below.
  if (!any) return;
  const float pull = IKWeight(bodyPull);
  if (body && pull > 0) {
    Vector3 shift;
    float total = 0;
    for (int i = 0; i < 4; ++i) {
      const IKLimb& l = *pairs[i].limb;
      if (!l.complete() || weights[i] == 0) continue;
      const Vector3 root = l.bone1->position();
      const float reach = Vector3::Distance(root, l.bone2->position()) +
                          Vector3::Distance(l.bone2->position(), l.bone3->position());
      const Vector3 toGoal = goals[i] - root;
      const float beyond = toGoal.magnitude() - reach;
      if (beyond > 0) shift += toGoal.normalized() * (beyond * weights[i]);
      // Limbs within reach count here too and so hold the body back: one goal 1.3 beyond reach and
      // one within reach, both at weight 1 with full pull, move it 1.3 / 2 = 0.65.
      total += weights[i];
    }
    if (total > 0 && shift.sqrMagnitude() > 0) body->set_position(body->position() + shift * (pull / total));
  }
  for (int i = 0; i < 4; ++i) {
    const IKLimb& l = *pairs[i].limb;
    if (!l.complete()) continue;
    const IKEffector& e = *pairs[i].effector;
    // Measured after the body has moved. A target on the limb's root gives no direction to reach
    // in, so then only the rotation is applied.
    const bool move = weights[i] > 0 && Vector3::Distance(e.targetPosition(), l.bone1->position()) > 1e-5f;
    l.Reach(goals[i], move, e.targetRotation(), e.rotationWeight);
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::IKComponent) { type.Base<Behaviour>(); }

ENGINE_REGISTER_TYPE(engine::LimbIK) {
  type.Base<IKComponent>();
  type.Field("solver", &LimbIK::solver);
}

ENGINE_REGISTER_TYPE(engine::LimbBipedIK) {
  type.Base<IKComponent>();
  type.Field("leftFoot", &LimbBipedIK::leftFoot);
  type.Field("rightFoot", &LimbBipedIK::rightFoot);
  type.Field("leftHand", &LimbBipedIK::leftHand);
  type.Field("rightHand", &LimbBipedIK::rightHand);
}

// A plain struct held by value in FullBodyBipedIK, so it registers fields but no base.
ENGINE_REGISTER_TYPE(engine::IKEffector) {
  type.Field("target", &IKEffector::target);
  type.Field("position", &IKEffector::position);
  type.Field("rotation", &IKEffector::rotation);
  type.Field("positionWeight", &IKEffector::positionWeight);
  type.Field("rotationWeight", &IKEffector::rotationWeight);
}

ENGINE_REGISTER_TYPE(engine::FullBodyBipedIK) {
  type.Base<IKComponent>();
  type.Field("body", &FullBodyBipedIK::body);
  type.Field("leftHandLimb", &FullBodyBipedIK::leftHandLimb);
  type.Field("rightHandLimb", &FullBodyBipedIK::rightHandLimb);
  type.Field("leftFootLimb", &FullBodyBipedIK::leftFootLimb);
  type.Field("rightFootLimb", &FullBodyBipedIK::rightFootLimb);
  type.Field("leftHand", &FullBodyBipedIK::leftHand);
  type.Field("rightHand", &FullBodyBipedIK::rightHand);
  type.Field("leftFoot", &FullBodyBipedIK::leftFoot);
  type.Field("rightFoot", &FullBodyBipedIK::rightFoot);
  type.Field("bodyPull", &FullBodyBipedIK::bodyPull);
}
