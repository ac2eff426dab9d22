#pragma once

#include <cstdint>

namespace wb {

// Adds like the stored two's-complement int32: a damaged or huge value wraps
// around instead of overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace wb
