// Preset lookup by ID.
#include "components/procedural/ShakeRuntimeManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Resolves preset IDs to assets through the scene's manager. FindPreset goes through Instance,
// which rebuilds the ID map on each call so that changes to the list are seen, then looks the ID
// up and logs any failure under the caller's name. GetShakePresetByID alone reads the map as last
// built.
engine::Ref<ShakeRuntimeManager> ShakeRuntimeManager::Instance() {
  engine::Ref<ShakeRuntimeManager> instance = SceneSingleton<ShakeRuntimeManager>::Find();
  if (instance && instance->DataManager) instance->DataManager->Initialize();
  return instance;
}

ShakePresetDataSO* ShakeRuntimeManager::GetShakePresetByID(const std::string& id) const {
  // Without a list the result is null, so FindPreset reports it in the same words as an ID missing
  // from the list.
  if (!DataManager) return nullptr;
  auto it = DataManager->Dict.find(id);
  return it == DataManager->Dict.end() ? nullptr : it->second.get();
}

ShakePresetDataSO* ShakeRuntimeManager::FindPreset(const std::string& id, const char* caller) {
  engine::Ref<ShakeRuntimeManager> manager = Instance();
  if (!manager) {
    engine::Log::Error(std::string(caller) +
                       " - no ShakeRuntimeManager in the scene to find shake preset \"" + id +
                       "\"; no shake");
    return nullptr;
  }
  ShakePresetDataSO* preset = manager->GetShakePresetByID(id);
  if (!preset)
    engine::Log::Error(
        std::string(caller) + " - shake preset \"" + id + "\" is not in the preset list; no shake",
        manager.get());
  return preset;
}

ENGINE_REGISTER_TYPE(ShakeRuntimeManager) {
  type.Base<engine::Behaviour>();
  type.Field("DataManager", &ShakeRuntimeManager::DataManager);
}
