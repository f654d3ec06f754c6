// Scene-tag group switching: at set-up, one frame after an unsetup, and on fresh menu entries.
#include "core/registries/CustomTagObjectActiveController.h"

#include <unordered_set>

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "core/registries/CustomTagSource.h"
#include "core/states/GameStates.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Templates.h"

// Shows or hides groups of objects according to the scene tags present. Apply does the work: it
// collects the tags of the sources it finds, then sets each group on or off. It runs directly from
// Setup, a frame after Unsetup, and on some of the state changes subscribed to in Awake. No tags
// are kept between passes, so a source that appears later counts only from the next Apply.
engine::Ref<CustomTagObjectActiveController> CustomTagObjectActiveController::Instance() {
  return SceneSingleton<CustomTagObjectActiveController>::Find();
}

void CustomTagObjectActiveController::Awake() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.AddListener(this, &CustomTagObjectActiveController::OnGameStateChanged);
}

void CustomTagObjectActiveController::OnDestroy() {
  if (_isQuitting) return;
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.RemoveListener(this, &CustomTagObjectActiveController::OnGameStateChanged);
}

void CustomTagObjectActiveController::OnGameStateChanged(engine::Ref<State> previous,
                                                         engine::Ref<State> next) {
  // No previous state counts as a fresh start. Entering the menu from a state other than
  // GameStatePostOver leaves the groups as they are.
  bool freshOrAfterLevel = !previous || previous.Is<GameStatePostOver>();
  if (freshOrAfterLevel && next && next.Is<GameStateMenu>()) Apply();
}

void CustomTagObjectActiveController::Setup() { Apply(); }

void CustomTagObjectActiveController::Unsetup(bool) {
  StartRoutine("ApplyCRT", [](CustomTagObjectActiveController* self) -> engine::Routine {
    // The groups follow the tags found in the next frame, not those present while Unsetup runs.
    co_await engine::NextFrame();
    self->Apply();
  }(this));
}

void CustomTagObjectActiveController::Apply() {
  std::unordered_set<std::string> tags;
  for (CustomTagSource* source : engine::FindObjectsOfType<CustomTagSource>())
    tags.insert(source->CustomTag());
  for (const std::shared_ptr<CustomTagObjectData>& data : _tagObjectDataList) {
    if (!data) continue;
    bool show = false;
    for (const std::string& tag : data->TagsRequiredList)
      if (tags.count(tag)) {
        show = true;
        break;
      }
    // Objects are written whether show is true or false, so one listed in two groups ends with the
    // later group's value.
    for (const engine::Ref<engine::GameObject>& object : data->ObjectList)
      if (engine::GameObject* live = object.get()) live->SetActive(show);
  }
}

ENGINE_REGISTER_TYPE(CustomTagObjectData) {
  type.Field("TagsRequiredList", &CustomTagObjectData::TagsRequiredList);
  type.Field("ObjectList", &CustomTagObjectData::ObjectList);
}
ENGINE_REGISTER_TYPE(CustomTagObjectActiveController) {
  type.Base<GameplayBehaviourBase>();
  type.Field("_tagObjectDataList", &CustomTagObjectActiveController::_tagObjectDataList);
}
