// A gate that opens every n-th time.
#pragma once

#include "core/conditions/SerializableConditionBase.h"

/// Counts the consumes from 0 and is valid when the count is a multiple of `Modulo`: at 0,
/// `Modulo`, 2 × `Modulo`, … A `Modulo` of 0 is valid only at the count 0; 1 and −1 always.
class ExecutionModuloCountSerializableCondition : public SerializableConditionBase {
 public:
  /// Starts at the count 0.
  ExecutionModuloCountSerializableCondition() { ExecutionModuloCountSerializableCondition::Reset(); }

  /// The period in consumes (any int; see the class comment for 0 and ±1).
  int Modulo = 1;

  /// True when the count is a multiple of `Modulo`.
  bool IsValid() override;
  /// Counts one more.
  void Consume() override { ++_currentExecutionCount; }
  /// Back to the count 0.
  void Reset() override { _currentExecutionCount = 0; }

  /// Consumes since the last reset.
  int CurrentExecutionCount() const { return _currentExecutionCount; }

 private:
  int _currentExecutionCount = 0;
};
