#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace wb {
namespace DescriptorElement {

// The four lathe chisels; the items archive keeps the last one chosen.
enum class WoodturningChiselType : std::int32_t {
    None = 0,
    Chisel1 = 1,
    Chisel2 = 2,
    Chisel3 = 3,
    Chisel4 = 4,
};

constexpr auto EnumEntries(WoodturningChiselType) {
    return std::array{EnumEntry{"None", 0}, EnumEntry{"Chisel1", 1}, EnumEntry{"Chisel2", 2},
                      EnumEntry{"Chisel3", 3}, EnumEntry{"Chisel4", 4}};
}

// A stored value as a chisel: anything outside the four (a damaged or
// future save) picks the first.
constexpr WoodturningChiselType ChiselTypeFromStored(std::int32_t stored) {
    return stored >= 1 && stored <= 4 ? static_cast<WoodturningChiselType>(stored)
                                      : WoodturningChiselType::Chisel1;
}

// 0 to 3 for the four chisels, -1 for None or anything else: the index of a
// chisel's slot wherever the four are kept side by side.
constexpr int ChiselSlot(WoodturningChiselType chisel) {
    const auto value = static_cast<std::int32_t>(chisel);
    return value >= 1 && value <= 4 ? value - 1 : -1;
}

}  // namespace DescriptorElement
}  // namespace wb
