#pragma once
#include <cstdint>
#include <limits>

// A coin total plus an award; a total that would pass the largest 32-bit integer stays there
// rather than wrapping to a negative number.
inline std::int32_t AddCoins(std::int32_t total, std::int32_t award) {
  const std::int64_t sum = std::int64_t{total} + award;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
}
