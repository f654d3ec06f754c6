// ID lookup in the shared record list, and the registration of the ID record and its asset.
#include "levels/builders/GenericStraightRunnerLevelContainerDataSO.h"

#include "engine/reflect/TypeRegistry.h"

engine::Ref<engine::GameObject> GenericStraightRunnerLevelContainerDataSO::GetObjectForID(
    const std::string& id) const {
  for (const auto& record : DataList)
    if (record.ID == id) return record.Prefab;
  return {};
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerLevelSerializableData) {
  type.Field("ID", &GenericStraightRunnerLevelSerializableData::ID);
  type.Field("Prefab", &GenericStraightRunnerLevelSerializableData::Prefab);
  type.Field("RequiresFloor", &GenericStraightRunnerLevelSerializableData::RequiresFloor);
}
ENGINE_REGISTER_TYPE(GenericStraightRunnerLevelContainerDataSO) {
  type.Base<engine::Asset>();
  type.Field("DataList", &GenericStraightRunnerLevelContainerDataSO::DataList);
}
