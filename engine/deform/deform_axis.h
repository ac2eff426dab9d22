#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace wb {

// An axis of a modifier's own space.
enum class DeformAxis : std::int32_t { X = 0, Y = 1, Z = 2 };

constexpr auto EnumEntries(DeformAxis) {
    return std::array{EnumEntry{"X", 0}, EnumEntry{"Y", 1}, EnumEntry{"Z", 2}};
}

}  // namespace wb
