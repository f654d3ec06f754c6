// The input blocker: lookup or creation from its resource template, and the switch.
#include "core/singletons/UIBlockManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"

// Gives the game one input blocker and keeps its canvas in step with `_isActive`. `Instance` tries
// the registered blocker, then a search of the scenes, then a copy of the resource template, and
// gives an empty reference when the last step fails. `Awake` and `set_IsActive` both write the
// flag to the canvas, and both accept a missing canvas.
engine::Ref<UIBlockManager> UIBlockManager::Instance() {
  if (engine::Ref<UIBlockManager> cached = SceneSingleton<UIBlockManager>::Registered()) return cached;
  engine::Ref<UIBlockManager> found = SceneSingleton<UIBlockManager>::Find();
  if (!found) {
    engine::Ref<engine::GameObject> resource = engine::Resources::Load<engine::GameObject>("UIBlockManager");
    if (!resource) {
      engine::Log::Error("UIBlockManager - resource template \"UIBlockManager\" not found");
      return {};
    }
    engine::GameObject* copy = engine::Instantiate(resource.get());
    found = engine::Ref<UIBlockManager>(copy ? copy->GetComponent<UIBlockManager>() : nullptr);
    if (!found) {
      engine::Log::Error("UIBlockManager - resource template \"UIBlockManager\" has no UIBlockManager", copy);
      return {};
    }
    SceneSingleton<UIBlockManager>::Register(found.get());
  }
  // Reached by a found blocker as well as a new copy; the cached path returned earlier.
  engine::DontDestroyOnLoad(found->gameObject());
  return found;
}

void UIBlockManager::Awake() {
  if (engine::Canvas* canvas = BlockCanvas.get()) canvas->set_enabled(_isActive);
}

void UIBlockManager::set_IsActive(bool value) {
  if (value == _isActive) return;
  _isActive = value;
  // The canvas is switched before the event, so a listener already sees the new state.
  if (engine::Canvas* canvas = BlockCanvas.get()) canvas->set_enabled(value);
  OnActiveChanged.Invoke(value);
}

ENGINE_REGISTER_TYPE(UIBlockManager) {
  type.Base<engine::Behaviour>();
  type.Field("BlockCanvas", &UIBlockManager::BlockCanvas);
  type.Property("IsActive", &UIBlockManager::IsActive, &UIBlockManager::set_IsActive);
}
