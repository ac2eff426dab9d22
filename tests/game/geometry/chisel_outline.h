#pragma once

#include <algorithm>
#include <vector>

#include "game/geometry/expantions.h"

namespace wb::testing {

// The blade outline a chisel hands to the cut: its shaft (half-width
// size.x, length size.y) standing on `position`, with an optional tip
// profile between the two far corners, clockwise.
inline std::vector<vec2> ChiselOutline(vec2 position, vec2 size, const std::vector<vec2>& tip = {}) {
    std::vector<vec2> outline{{-size.x, 0.0f}, {-size.x, size.y}};
    outline.insert(outline.end(), tip.begin(), tip.end());
    outline.push_back({size.x, size.y});
    outline.push_back({size.x, 0.0f});
    for (vec2& p : outline) p += position;
    if (!Expantions::HasСlockwise(outline)) std::reverse(outline.begin(), outline.end());
    return outline;
}

}  // namespace wb::testing
