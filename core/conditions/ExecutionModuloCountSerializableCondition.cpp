// The modulo gate, with explicit paths for the periods that a remainder cannot take.
#include "core/conditions/ExecutionModuloCountSerializableCondition.h"

#include "engine/reflect/TypeRegistry.h"

bool ExecutionModuloCountSerializableCondition::IsValid() {
  if (Modulo == 0) return _currentExecutionCount == 0;  // "divisible by 0": only 0 itself
  if (Modulo == 1 || Modulo == -1) return true;         // every count (and no INT_MIN % -1)
  return _currentExecutionCount % Modulo == 0;
}

ENGINE_REGISTER_TYPE(ExecutionModuloCountSerializableCondition) {
  type.Base<SerializableConditionBase>();
  type.Field("Modulo", &ExecutionModuloCountSerializableCondition::Modulo);
  type.AfterLoad(&ExecutionModuloCountSerializableCondition::Reset);
}
