// A gate that opens a limited number of times.
#pragma once

#include "core/conditions/SerializableConditionBase.h"

/// Valid while uses remain: starts with `StartExecutionCount` uses, each `Consume` takes one
/// (the count goes below 0 without a bound and stays invalid until `Reset`).
class ExecutionConsumableCountSerializableCondition : public SerializableIDConditionBase {
 public:
  /// Starts with `StartExecutionCount` uses.
  ExecutionConsumableCountSerializableCondition() { ExecutionConsumableCountSerializableCondition::Reset(); }

  /// Uses after a reset.
  int StartExecutionCount = 1;

  /// True while uses remain.
  bool IsValid() override { return _currentExecutionCount > 0; }
  /// Takes one use.
  void Consume() override { --_currentExecutionCount; }
  /// Back to `StartExecutionCount` uses.
  void Reset() override { _currentExecutionCount = StartExecutionCount; }

  /// Uses left (negative after more consumes than uses).
  int CurrentExecutionCount() const { return _currentExecutionCount; }

 private:
  int _currentExecutionCount = 0;
};
