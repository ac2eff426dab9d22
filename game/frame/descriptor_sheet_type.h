#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace wb {

// Descriptions of game elements. A namespace, so the modules that own the
// other descriptions (people, chisels, themes) add theirs in their own headers.
namespace DescriptorElement {

// The materials of the sheet job.
enum class SheetType : std::int32_t {
    None = 0,
    Sheet1 = 1,
    Sheet2 = 2,
    Sheet3 = 3,
    Sheet4 = 4,
    Sheet5 = 5,
    Sheet6 = 6,
    Sheet7 = 7,
    Sheet8 = 8,
};

constexpr auto EnumEntries(SheetType) {
    return std::array{EnumEntry{"None", 0},   EnumEntry{"Sheet1", 1}, EnumEntry{"Sheet2", 2},
                      EnumEntry{"Sheet3", 3}, EnumEntry{"Sheet4", 4}, EnumEntry{"Sheet5", 5},
                      EnumEntry{"Sheet6", 6}, EnumEntry{"Sheet7", 7}, EnumEntry{"Sheet8", 8}};
}

}  // namespace DescriptorElement
}  // namespace wb
