#pragma once

#include <array>
#include <cstdint>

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
template <class T, std::size_t N>
struct FixedList {
    std::array<T, N> items{};
    std::size_t count = 0;

    void push_back(const T& v) {
        if (count < N) items[count++] = v;
    }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](std::size_t i) const { return items[i]; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
};

// Fits any fill: a radial sweep is at most five triangles.
struct FillShape {
    FixedList<vec2, 24> points;
    FixedList<std::uint32_t, 8> polygonSizes;
};
FillShape ComputeFill(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace wb
