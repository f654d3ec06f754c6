// Registration of the scoped count gate and of its scope base, and the scope enumeration's names.
#include "core/conditions/ExecutionScopeConsumableCountSerializableCondition.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_ENUM_VALUES(ScopeType, Local, ID, Global)

ENGINE_REGISTER_TYPE(ExecutionScopeSerializableCondition<ExecutionConsumableCountSerializableCondition>) {
  DefineExecutionScopeFields(type);
}
ENGINE_REGISTER_TYPE(ExecutionScopeConsumableCountSerializableCondition) {
  type.Base<ExecutionScopeSerializableCondition<ExecutionConsumableCountSerializableCondition>>();
}
