// A designer's currency step: bound to scene events, it adds or removes a fixed or given amount.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"

/// Changes the balance of `CurrencyController`; without one it logs and changes nothing.
class ChangeCurrencyEffect : public engine::Behaviour {
 public:
  /// Coins added by `Execute()`; negative removes.
  std::int32_t CurrencyOffset = 10;
  /// When false, a result below 0 becomes 0.
  bool CanGoToNegativeCurrency = true;

  /// Balance + `CurrencyOffset` (saturated at the 32-bit limits, floored at 0 when asked).
  void Execute();
  /// Balance + `amount`, by the same rules (bound by name as "ExecuteValue").
  void Execute(std::int32_t amount);
};
