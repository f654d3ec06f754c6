// The animation-name object switcher: finding its tag, listening to it and applying the rules.
#include "core/registries/AnimatorIDStringObjectActivation.h"

#include "core/registries/AnimatorID.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the names an animator tag plays or triggers into objects being switched on and off. Reset
// picks the tag, OnEnable hooks one handler to both of its events, and each name raised then runs
// through the rule list in HandleAnimation.
void AnimatorIDStringObjectActivation::Reset() {
  std::vector<AnimatorID*> found = gameObject()->GetComponentsInChildren<AnimatorID>(true);
  _animatorID = engine::Ref<AnimatorID>(found.empty() ? nullptr : found.front());
}

void AnimatorIDStringObjectActivation::OnEnable() {
  AnimatorID* tag = _animatorID.get();
  if (!tag) return;
  // The handler holds a Ref instead of a bare this and resolves it on each call, so a name raised
  // when the Ref is empty is ignored.
  engine::Ref<AnimatorIDStringObjectActivation> self(this);
  auto handler = [self](const std::string& id) {
    if (AnimatorIDStringObjectActivation* live = self.get()) live->HandleAnimation(id);
  };
  tag->OnPlay.AddListener(handler);
  tag->OnTrigger.AddListener(handler);
}

void AnimatorIDStringObjectActivation::HandleAnimation(const std::string& id) {
  for (const std::shared_ptr<Data>& data : _animationDataList) {
    if (!data) continue;
    bool contains = id.find(data->ContainedString) != std::string::npos;
    // Both lists are written on a match and on a miss, so when rules share an object the last one
    // decides its state.
    for (const engine::Ref<engine::GameObject>& object : data->ObjectsToActivateList)
      if (engine::GameObject* live = object.get()) live->SetActive(contains);
    for (const engine::Ref<engine::GameObject>& object : data->ObjectsToDeactivateList)
      if (engine::GameObject* live = object.get()) live->SetActive(!contains);
  }
}

ENGINE_REGISTER_TYPE(AnimatorIDStringObjectActivationData) {
  type.Field("ContainedString", &AnimatorIDStringObjectActivationData::ContainedString);
  type.Field("ObjectsToActivateList", &AnimatorIDStringObjectActivationData::ObjectsToActivateList);
  type.Field("ObjectsToDeactivateList", &AnimatorIDStringObjectActivationData::ObjectsToDeactivateList);
}
ENGINE_REGISTER_TYPE(AnimatorIDStringObjectActivation) {
  type.Base<engine::Behaviour>();
  type.Field("_animatorID", &AnimatorIDStringObjectActivation::_animatorID);
  type.Field("_animationDataList", &AnimatorIDStringObjectActivation::_animationDataList);
  type.Reset(&AnimatorIDStringObjectActivation::Reset);
}
