#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace wb {

// A bounding-volume tree over a triangle list in the mesh's own space, so a
// stamp visits only the triangles near it.
class TriangleBvh {
public:
    TriangleBvh() = default;
    // Triangles as index triples into vertices.
    TriangleBvh(const std::vector<vec3>& vertices, const std::vector<std::uint32_t>& triangles);

    // Appends the triangle numbers (index / 3) whose boxes meet the box.
    void Query(const Bounds& box, std::vector<std::uint32_t>& out) const;
    std::size_t TriangleCount() const { return _order.size(); }

private:
    struct Node {
        Bounds box;
        std::uint32_t first = 0, count = 0;  // leaf: range in _order
        std::uint32_t left = 0, right = 0;   // inner: children (count == 0)
    };
    std::uint32_t _Build(std::vector<Bounds>& boxes, std::uint32_t first, std::uint32_t count);

    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _order;
};

}  // namespace wb
