#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace wb {

// One drawn element as the batcher sees it: its screen bounds and which
// texture it uses (any small integer per texture).
struct BatchElement {
    UiRect bounds;
    std::uint32_t texture;
};

// An order to submit the elements in that draws the same picture with fewer
// texture changes. Elements whose bounds overlap keep their relative order;
// others may move. Each element gets a level one above the highest earlier
// overlapping element with another texture (or the same level as one with
// the same texture); elements are submitted by level, then texture, then
// original position.
std::vector<std::uint32_t> BatchOrder(std::span<const BatchElement> elements);

}  // namespace wb
