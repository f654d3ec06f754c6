// The event-wired shake.
#include "components/procedural/ShakeInvoker.h"

#include "components/procedural/ShakeManager.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards an event call to the static ShakeManager::Shake by ID, passing the preset asset's data
// when one is set; an ID with no registered manager does nothing.
void ShakeInvoker::Execute() {
  if (ShakePresetDataSO)
    ShakeManager::Shake(ManagerID, ShakePresetDataSO->ShakeData);
  else
    ShakeManager::Shake(ManagerID);
}

ENGINE_REGISTER_TYPE(ShakeInvoker) {
  type.Base<engine::Behaviour>();
  type.Field("ManagerID", &ShakeInvoker::ManagerID);
  type.Field("ShakePresetDataSO", &ShakeInvoker::ShakePresetDataSO);
  type.Method("Execute", &ShakeInvoker::Execute);
}
