// The chance gate: draws from the runtime's shared random source.
#include "core/conditions/ExecutionChanceSerializableCondition.h"

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// The first call draws and stores the outcome; later calls return it without drawing again while
// _isReady stays true, so repeated checks agree.
bool ExecutionChanceSerializableCondition::IsValid() {
  if (!_isReady) {
    // A draw equal to Chance passes too.
    _isNextChanceValid = engine::Random::value() <= Chance;
    _isReady = true;
  }
  return _isNextChanceValid;
}

ENGINE_REGISTER_TYPE(ExecutionChanceSerializableCondition) {
  type.Base<SerializableConditionBase>();
  type.Field("Chance", &ExecutionChanceSerializableCondition::Chance);
  type.AfterLoad(&ExecutionChanceSerializableCondition::Reset);
}
