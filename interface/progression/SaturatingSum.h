// Sums of balances and scores that stop at the 32-bit limits instead of wrapping round.
#pragma once

#include <cstdint>
#include <limits>

/// `a + b` clamped to the range of a 32-bit signed integer.
inline std::int32_t SaturatingSum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;  // two 32-bit values cannot overflow 64 bits
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

/// `a × b` clamped to the range of a 32-bit signed integer.
inline std::int32_t SaturatingProduct(std::int32_t a, std::int32_t b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (product > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (product < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(product);
}
