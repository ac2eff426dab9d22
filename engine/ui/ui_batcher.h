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

// The same, keeping its buffers from frame to frame.
class Batcher {
public:
    const std::vector<std::uint32_t>& Order(std::span<const BatchElement> elements);

private:
    std::vector<std::uint32_t> _order, _level, _seen;
    std::vector<std::vector<std::uint32_t>> _grid;
};

}  // namespace wb
