// State, parameter and trigger calls of the character animation wrapper, each missing name reported once.
#include "components/animation/SimpleAnimationController.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards state, speed and trigger requests to an animator after checking that the target exists.
// Each request first passes the readiness test, then looks up its state or parameter, and only
// then touches the animator. Failures end in a shared set of reported keys, which keeps repeated
// calls from flooding the log.
void SimpleAnimationController::Reset() {
  Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void SimpleAnimationController::ReportOnce(const std::string& key, const std::string& text) {
  // The insert is both test and record: it fails for a key already in the set, so the text is
  // logged the first time only. Nothing here empties the set, so a problem that is fixed and
  // returns stays silent on this instance.
  if (!_reported.insert(key).second) return;
  engine::Log::Warning("SimpleAnimationController on '" + gameObject()->name() + "': " + text, this);
}

bool SimpleAnimationController::Ready() {
  // The controller asset, not the animator's bound layers: an animator that has not woken yet binds on use.
  if (Animator && Animator->runtimeAnimatorController() &&
      !Animator->runtimeAnimatorController()->layers.empty())
    return true;
  // Both causes share the empty key, so whichever occurs first is the only one logged.
  ReportOnce("", Animator ? "the animator has no controller." : "no animator is set.");
  return false;
}

// Call only after Ready() has returned true: the animator and its controller are dereferenced
// unchecked. Name and type must both match, so a bool called "Speed" does not count as the float.
bool SimpleAnimationController::HasParameter(const std::string& name,
                                             engine::AnimatorControllerParameterType type) const {
  for (const engine::AnimatorControllerParameter& p : Animator->runtimeAnimatorController()->parameters)
    if (p.name == name && p.type == type) return true;
  return false;
}

void SimpleAnimationController::ChangeState(const std::string& stateName) {
  if (!Ready()) return;
  const int hash = engine::Animator::StringToHash(stateName);
  // The loop has no bound in its header because the layer count is read only after HasState has
  // bound the animator; layer 0 is therefore always probed.
  for (int layer = 0;; ++layer) {
    if (Animator->HasState(layer, hash)) {  // binds an animator that has not woken yet
      Animator->Play(hash, layer, 0.0f);
      return;
    }
    if (layer + 1 >= Animator->layerCount()) break;
  }
  // The key prefix keeps kinds apart, so a state and a trigger of the same name are each reported.
  ReportOnce("state:" + stateName, "the animator has no state \"" + stateName + "\".");
}

void SimpleAnimationController::SetSpeed(float value) {
  if (!Ready()) return;
  if (HasParameter("Speed", engine::AnimatorControllerParameterType::Float))
    Animator->SetFloat("Speed", value);
  else
    ReportOnce("float:Speed", "the animator has no float parameter \"Speed\".");
}

void SimpleAnimationController::SetTrigger(const std::string& triggerName) {
  if (!Ready()) return;
  if (HasParameter(triggerName, engine::AnimatorControllerParameterType::Trigger))
    Animator->SetTrigger(triggerName);
  else
    ReportOnce("trigger:" + triggerName, "the animator has no trigger \"" + triggerName + "\".");
}

void SimpleAnimationController::ResetTrigger(const std::string& triggerName) {
  if (!Ready()) return;
  // Uses the same key as SetTrigger, so a missing trigger is logged once across both calls.
  if (HasParameter(triggerName, engine::AnimatorControllerParameterType::Trigger))
    Animator->ResetTrigger(triggerName);
  else
    ReportOnce("trigger:" + triggerName, "the animator has no trigger \"" + triggerName + "\".");
}

ENGINE_REGISTER_TYPE(SimpleAnimationController) {
  using C = SimpleAnimationController;
  type.Base<engine::Behaviour>();
  type.Field("Animator", &C::Animator);
  type.Method("ChangeState", &C::ChangeState);
  type.Method("SetSpeed", &C::SetSpeed);
  type.Method("SetTrigger", &C::SetTrigger);
  type.Method("ResetTrigger", &C::ResetTrigger);
  type.Method("Idle", &C::Idle);
  type.Method("Move", &C::Move);
  type.Method("Shoot", &C::Shoot);
  type.Method("Damage", &C::Damage);
  type.Method("Die", &C::Die);
  type.Method("Victory", &C::Victory);
  type.Reset(&C::Reset);
}
