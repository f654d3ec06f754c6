// The per-level object switch.
#include "core/gameplay/LevelBasedEnableObject.h"

#include <string>

#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the level index into a list position at set-up, switches the listed objects to match and
// remembers the one shown. Unsetup hides that remembered object and does not compute the position
// again, so a level index that has moved on by then does no harm. With an empty list only the menu
// object is switched.
void LevelBasedEnableObject::Setup() {
  if (MenuEnabledGameObject) MenuEnabledGameObject->SetActive(false);
  if (GameObjectList.empty()) return;
  int perObject = EachLevelCount;
  if (perObject < 1) {
    engine::Log::Error("LevelBasedEnableObject - EachLevelCount " + std::to_string(EachLevelCount) +
                           " is below 1; read as 1",
                       this);
    perObject = 1;
  }
  const int count = static_cast<int>(GameObjectList.size());
  const int shown = (LevelManager::Instance()->CurrentLevelIndex() / perObject) % count;
  // Checks the size again on each pass because SetActive can run other code that shortens the
  // list.
  for (int i = 0; i < count && i < static_cast<int>(GameObjectList.size()); ++i) {
    engine::Ref<engine::GameObject> go = GameObjectList[static_cast<std::size_t>(i)];
    if (!go) continue;
    go->SetActive(i == shown);
    if (i == shown) _enabledObject = go;
  }
}

void LevelBasedEnableObject::Unsetup(bool isQuittingGameplay) {
  if (_enabledObject) _enabledObject->SetActive(false);
  if (MenuEnabledGameObject) MenuEnabledGameObject->SetActive(true);
}

ENGINE_REGISTER_TYPE(LevelBasedEnableObject) {
  type.Base<GameplayBehaviourBase>();
  type.Field("EachLevelCount", &LevelBasedEnableObject::EachLevelCount);
  type.Field("MenuEnabledGameObject", &LevelBasedEnableObject::MenuEnabledGameObject);
  type.Field("GameObjectList", &LevelBasedEnableObject::GameObjectList);
}
