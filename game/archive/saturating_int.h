#pragma once

#include <cstdint>
#include <limits>

namespace wb {

// Coins and counters are stored as int32. Sums and products that would not
// fit stop at the int32 limits instead of wrapping to a negative balance.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

}  // namespace wb
