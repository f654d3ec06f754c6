// ID-to-template lookup.
#include "core/levels/IDToPrefabDataSO.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

engine::Ref<engine::GameObject> IDToPrefabDataSO::GetPrefabForID(const std::string& id) const {
  // With duplicate IDs the earliest pair wins. A matching pair whose Prefab is empty is returned
  // as it is, without the fallback.
  for (const auto& pair : List)
    if (pair.ID == id) return pair.Prefab;
  // This check must stay before front(), which is undefined on an empty vector.
  if (List.empty()) {
    engine::Log::Error("IDToPrefabDataSO.List is empty; no template for ID \"" + id + "\"", this);
    return {};
  }
  // An unknown ID falls back without a message.
  return List.front().Prefab;
}

ENGINE_REGISTER_TYPE(IDPrefab) {
  type.Field("ID", &IDPrefab::ID);
  type.Field("Prefab", &IDPrefab::Prefab);
}
ENGINE_REGISTER_TYPE(IDToPrefabDataSO) {
  type.Base<engine::Asset>();
  type.Field("List", &IDToPrefabDataSO::List);
}
