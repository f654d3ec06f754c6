// The registration of the grid ID record.
#include "levels/builders/GenericGridLevelSerializableData.h"

#include "engine/reflect/TypeRegistry.h"

// Registers the record's ID, template and floor flag under their own field names, so reflection
// can reach them by name.
ENGINE_REGISTER_TYPE(GenericGridLevelSerializableData) {
  type.Field("ID", &GenericGridLevelSerializableData::ID);
  type.Field("Prefab", &GenericGridLevelSerializableData::Prefab);
  type.Field("RequiresFloor", &GenericGridLevelSerializableData::RequiresFloor);
}
