#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace wb {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
constexpr auto EnumEntries(FillMethod) {
    return std::array{EnumEntry{"Horizontal", 0}, EnumEntry{"Vertical", 1}, EnumEntry{"Radial360", 2}};
}

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
//
// Convex polygons, counter-clockwise, in the unit square (0,0 bottom left)
// that together cover the filled part. A radial fill sweeps from the
// origin's edge midpoint around the centre, angles measured in the square
// (so an eighth reaches a corner).
struct FillShape {
    std::vector<vec2> points;
    std::vector<std::uint32_t> polygonSizes;
};
FillShape ComputeFill(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace wb
