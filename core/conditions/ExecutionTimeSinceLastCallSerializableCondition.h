// A gate that opens at most once per interval of game time.
#pragma once

#include <cstdint>

#include "core/conditions/SerializableConditionBase.h"
#include "engine/device/DateTime.h"

/// Valid once `MinTimeSinceLastCall` seconds of game time (scaled, standing still while the
/// time scale is 0) have passed since the last `Consume`; after `Reset`, once the game time
/// reaches `MinTimeSinceLastCall`.
class ExecutionTimeSinceLastCallSerializableCondition : public SerializableConditionBase {
 public:
  /// As if last consumed at game time 0.
  ExecutionTimeSinceLastCallSerializableCondition() {
    ExecutionTimeSinceLastCallSerializableCondition::Reset();
  }

  /// The interval, seconds of scaled time.
  float MinTimeSinceLastCall = 0.1f;

  /// True once the interval has passed since the last consume.
  bool IsValid() override;
  /// Remembers the game time now.
  void Consume() override;
  /// As if last consumed at game time 0.
  void Reset() override { _lastCallTime = 0.0f; }

  /// Whole seconds from 1970-01-01 00:00 UTC to now.
  static std::int64_t DateTimeNowTotalSeconds();
  /// Whole seconds from 1970-01-01 00:00 to `date` (read as UTC); negative before 1970.
  static std::int64_t ConvertToUnixTimestamp(const engine::DateTime& date);

 private:
  float _lastCallTime = 0.0f;
};
