// The interval gate on the scaled game clock, and the Unix-time helpers that come with it.
#include "core/conditions/ExecutionTimeSinceLastCallSerializableCondition.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Compares the game clock with the time stored by the last Consume plus the interval. Asking
// changes nothing, so an open gate stays open until Consume stores a new time. The Unix-time
// helpers use none of this state.
bool ExecutionTimeSinceLastCallSerializableCondition::IsValid() {
  // Equality counts: consumed at 5.0 with an interval of 0.125, the gate is valid from 5.125 on.
  return engine::Time::time() >= _lastCallTime + MinTimeSinceLastCall;
}

void ExecutionTimeSinceLastCallSerializableCondition::Consume() { _lastCallTime = engine::Time::time(); }

std::int64_t ExecutionTimeSinceLastCallSerializableCondition::DateTimeNowTotalSeconds() {
  return ConvertToUnixTimestamp(engine::DateTime::UtcNow());
}

std::int64_t ExecutionTimeSinceLastCallSerializableCondition::ConvertToUnixTimestamp(
    const engine::DateTime& date) {
  static const engine::DateTime kEpoch(1970, 1, 1);
  // Both totals share one origin, which cancels out.
  return date.totalSeconds() - kEpoch.totalSeconds();
}

ENGINE_REGISTER_TYPE(ExecutionTimeSinceLastCallSerializableCondition) {
  type.Base<SerializableConditionBase>();
  type.Field("MinTimeSinceLastCall", &ExecutionTimeSinceLastCallSerializableCondition::MinTimeSinceLastCall);
  type.AfterLoad(&ExecutionTimeSinceLastCallSerializableCondition::Reset);
}
