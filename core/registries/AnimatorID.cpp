// The animator ID tag's play and trigger, and its registry's reported lookup and play by ID.
#include "core/registries/AnimatorID.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"

// Drives a tagged animator and tells listeners what was requested, either directly or by character
// ID through the registry. The registry resolves the ID to a tag, then calls Trigger or Play,
// which act on the animator first and raise their event afterwards. The event is raised even when
// no animator is set, so it reports the request, not a running animation.
void AnimatorID::Play(const std::string& animationID, int animationLayerIndex) {
  if (engine::Animator* animator = _animator.get()) animator->Play(animationID, animationLayerIndex);
  OnPlay.Invoke(animationID);
}
void AnimatorID::Trigger(const std::string& triggerID) {
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(triggerID);
  OnTrigger.Invoke(triggerID);
}

engine::Ref<AnimatorID> AnimatorIDMainController::GetAnimatorID(const std::string& characterID) const {
  return FindReported(characterID, "CharacterID");
}
void AnimatorIDMainController::Play(const std::string& characterID, const std::string& animationID,
                                    bool isTrigger, int animationLayerIndex) {
  engine::Ref<AnimatorID> tag = GetAnimatorID(characterID);  // reports a missing ID
  if (!tag) return;
  // A trigger has no layer, so animationLayerIndex is dropped on this branch.
  if (isTrigger) {
    tag->Trigger(animationID);
  } else {
    tag->Play(animationID, animationLayerIndex);
  }
}

ENGINE_REGISTER_TYPE(AnimatorID) {
  type.Base<IDTagBase>();
  type.Field("_animator", &AnimatorID::_animator);
  type.Field("OnPlay", &AnimatorID::OnPlay);
  type.Field("OnTrigger", &AnimatorID::OnTrigger);
}
ENGINE_REGISTER_TYPE(AnimatorIDMainController) { type.Base<engine::Behaviour>(); }
