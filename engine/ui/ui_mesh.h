#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"

namespace wb {

class Texture;

// The geometry of one element: convex polygons (quads mostly) sharing one
// texture, in the element's own units until the layout maps them.
class UiMesh {
public:
    void Clear() {
        vertices.clear();
        polygonSizes.clear();
        texture = nullptr;
    }
    bool empty() const { return polygonSizes.empty(); }

    void AddQuad(vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, const Color& color) {
        vertices.push_back({min, uvMin, color});
        vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
        vertices.push_back({max, uvMax, color});
        vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
        polygonSizes.push_back(4);
    }
    // A convex polygon, corners in order.
    void AddPolygon(std::span<const Vertex2D> polygon) {
        if (polygon.size() < 3) return;
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
        polygonSizes.push_back(static_cast<std::uint32_t>(polygon.size()));
    }

    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> polygonSizes;
    const Texture* texture = nullptr;
};

}  // namespace wb
