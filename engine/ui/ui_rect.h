#pragma once

#include "engine/core/math.h"

namespace wb {

// An axis-aligned rectangle, either in an element's own units (relative to
// its pivot) or in screen pixels with the origin at the bottom left.
struct UiRect {
    vec2 min{0, 0};
    vec2 max{0, 0};

    static UiRect FromPositionSize(vec2 position, vec2 size) { return {position, position + size}; }

    vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbouring elements both see a point on
    // their shared edge.
    bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const UiRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // The point at normalised coordinates (0,0 bottom left, 1,1 top right).
    vec2 PointAt(vec2 normalized) const { return min + size() * normalized; }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace wb
