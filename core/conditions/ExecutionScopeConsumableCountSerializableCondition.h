// The count gate shared by ID or globally: the one scoped kind designers pick directly.
#pragma once

#include "core/conditions/ExecutionConsumableCountSerializableCondition.h"
#include "core/conditions/ExecutionScopeSerializableCondition.h"

/// A scoped `ExecutionConsumableCountSerializableCondition`; adds nothing.
class ExecutionScopeConsumableCountSerializableCondition
    : public ExecutionScopeSerializableCondition<ExecutionConsumableCountSerializableCondition> {};
