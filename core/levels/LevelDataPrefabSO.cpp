// Registration of the one-template level record and asset.
#include "core/levels/LevelDataPrefabSO.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LevelDataPrefabSerializable) {
  type.Base<LevelDataBaseSerializable>();
  type.Field("Prefab", &LevelDataPrefabSerializable::Prefab);
}
ENGINE_REGISTER_TYPE(LevelDataPrefabSO) {
  type.Base<LevelDataBaseSO>();
  type.Field("LevelData", &LevelDataPrefabSO::LevelData);
}
