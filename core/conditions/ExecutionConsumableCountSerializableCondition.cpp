// Registration of the count gate; loading or copying designer values resets it, so it starts
// from the designer's count rather than the default one.
#include "core/conditions/ExecutionConsumableCountSerializableCondition.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ExecutionConsumableCountSerializableCondition) {
  type.Base<SerializableIDConditionBase>();
  type.Field("StartExecutionCount", &ExecutionConsumableCountSerializableCondition::StartExecutionCount);
  type.AfterLoad(&ExecutionConsumableCountSerializableCondition::Reset);
}
