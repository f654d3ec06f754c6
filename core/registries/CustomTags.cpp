// Scene-tag group switching and the animation-name object switcher.
#include "core/registries/CustomTags.h"

#include <unordered_set>

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "core/registries/IDRegistries.h"
#include "core/states/GameStates.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Templates.h"

// Switches scene objects in two ways and registers the types involved. The controller gathers the
// tags of the scene's sources and shows the groups that ask for one of them; the animation
// switcher listens to an animator tag and matches each name against its rules. Both set objects to
// an outright on or off instead of toggling, so a repeated pass with the same input gives the same
// result.
engine::Ref<CustomTagObjectActiveController> CustomTagObjectActiveController::Instance() {
  return SceneSingleton<CustomTagObjectActiveController>::Find();
}

void CustomTagObjectActiveController::Awake() {
  // If there is no manager at this point, nothing is subscribed and menu entries do not lead to
  // Apply.
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.AddListener(this, &CustomTagObjectActiveController::OnGameStateChanged);
}

void CustomTagObjectActiveController::OnDestroy() {
  // Returning early also skips the manager lookup during quit.
  if (_isQuitting) return;
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.RemoveListener(this, &CustomTagObjectActiveController::OnGameStateChanged);
}

void CustomTagObjectActiveController::OnGameStateChanged(engine::Ref<State> previous, engine::Ref<State> next) {
  bool freshOrAfterLevel = !previous || previous.Is<GameStatePostOver>();
  if (freshOrAfterLevel && next && next.Is<GameStateMenu>()) Apply();
}

void CustomTagObjectActiveController::Setup() { Apply(); }

void CustomTagObjectActiveController::Unsetup(bool) {
  // self is a parameter, not a capture, because the coroutine copies its parameters into its own
  // frame. A capture would live in the temporary lambda, which is gone by the time the routine
  // resumes.
  StartRoutine("ApplyCRT", [](CustomTagObjectActiveController* self) -> engine::Routine {
    co_await engine::NextFrame();
    self->Apply();
  }(this));
}

void CustomTagObjectActiveController::Apply() {
  // A set merges equal tags, so two sources with the same tag count as one and the tag remains
  // while either is found.
  std::unordered_set<std::string> tags;
  for (CustomTagSource* source : engine::FindObjectsOfType<CustomTagSource>()) tags.insert(source->CustomTag());
  for (const std::shared_ptr<CustomTagObjectData>& data : _tagObjectDataList) {
    if (!data) continue;
    bool show = false;
    // With A and B required and only B in the scene, the second pass sets show and the loop stops.
    for (const std::string& tag : data->TagsRequiredList)
      if (tags.count(tag)) {
        show = true;
        break;
      }
    for (const engine::Ref<engine::GameObject>& object : data->ObjectList)
      if (engine::GameObject* live = object.get()) live->SetActive(show);
  }
}

void AnimatorIDStringObjectActivation::Reset() {
  std::vector<AnimatorID*> found = gameObject()->GetComponentsInChildren<AnimatorID>(true);
  // If no tag is found the Ref is empty, and OnEnable then adds no listeners.
  _animatorID = engine::Ref<AnimatorID>(found.empty() ? nullptr : found.front());
}

void AnimatorIDStringObjectActivation::OnEnable() {
  AnimatorID* tag = _animatorID.get();
  if (!tag) return;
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
    // With ContainedString "Run", the name "RunFast" gives true and "Idle" gives false; "run"
    // gives false too, as case counts. An empty ContainedString is found in every name.
    bool contains = id.find(data->ContainedString) != std::string::npos;
    for (const engine::Ref<engine::GameObject>& object : data->ObjectsToActivateList)
      if (engine::GameObject* live = object.get()) live->SetActive(contains);
    for (const engine::Ref<engine::GameObject>& object : data->ObjectsToDeactivateList)
      if (engine::GameObject* live = object.get()) live->SetActive(!contains);
  }
}

// The registered names are string literals apart from the members, so renaming a member does not
// change the name it is registered under.
ENGINE_REGISTER_TYPE(CustomID) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &CustomID::ID);
  type.Field("TagList", &CustomID::TagList);
}
ENGINE_REGISTER_TYPE(CustomTagSource) {
  type.Base<engine::Behaviour>();
  type.Field("_customTag", &CustomTagSource::_customTag);
}
ENGINE_REGISTER_TYPE(CustomTagObjectData) {
  type.Field("TagsRequiredList", &CustomTagObjectData::TagsRequiredList);
  type.Field("ObjectList", &CustomTagObjectData::ObjectList);
}
ENGINE_REGISTER_TYPE(CustomTagObjectActiveController) {
  type.Base<GameplayBehaviourBase>();
  type.Field("_tagObjectDataList", &CustomTagObjectActiveController::_tagObjectDataList);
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
ENGINE_REGISTER_TYPE(TransformReferenceHolder) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &TransformReferenceHolder::ID);
  type.Field("TransformList", &TransformReferenceHolder::TransformList);
}
