#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace wb {

// Fills planar loops with triangles: loops with positive signed area are
// outlines, loops with negative area are holes and belong to the smallest
// outline around them. Handles concave outlines, several outlines and holes,
// and collinear runs (the cut through a flat face gives many). Every loop
// vertex ends up a triangle corner, so the fill meets the loop edges exactly,
// with no T-junctions; collinear vertices get zero-area triangles for that.
//
// `points` are 2D positions; each loop lists indices into them in order.
// Triangles (index triples into `points`) are appended to `triangles`,
// counter-clockwise. Loops of zero area and holes outside every outline
// are left out.
class CapTriangulator {
public:
    void Triangulate(std::span<const glm::dvec2> points, const std::vector<std::vector<std::uint32_t>>& loops,
                     std::vector<std::uint32_t>& triangles);

private:
    struct Node {
        std::uint32_t point;
        std::int32_t prev, next;
        bool removed;
    };

    std::int32_t _AddLoop(const std::vector<std::uint32_t>& loop);
    void _BridgeHole(std::int32_t outer, std::int32_t hole);
    void _ClipEars(std::int32_t start, std::vector<std::uint32_t>& triangles);
    bool _IsEar(std::int32_t ear) const;
    double _Area(std::int32_t a, std::int32_t b, std::int32_t c) const;
    std::int32_t _Split(std::int32_t a, std::int32_t b);
    void _Remove(std::int32_t node);
    const glm::dvec2& _P(std::int32_t node) const {
        return _points[_nodes[static_cast<std::size_t>(node)].point];
    }
    Node& _N(std::int32_t node) { return _nodes[static_cast<std::size_t>(node)]; }
    const Node& _N(std::int32_t node) const { return _nodes[static_cast<std::size_t>(node)]; }

    std::span<const glm::dvec2> _points;
    std::vector<Node> _nodes;
    // Nodes that were reflex when last looked at, bucketed on a grid so an ear
    // test only visits the ones near its triangle.
    void _BuildReflexGrid();
    template <class Visit>
    bool _AnyReflexNear(const glm::dvec2& lo, const glm::dvec2& hi, Visit&& visit) const;

    std::vector<std::int32_t> _reflex;
    glm::dvec2 _gridOrigin{0.0}, _gridEnd{0.0};
    double _gridInvCell = 0.0;
    int _gridSize = 0;  // cells per side; 0 means no grid
    std::vector<std::uint32_t> _cellStart;
    std::vector<std::int32_t> _cellNodes;
    double _collinear = 0.0;  // |twice the area| below which three points count as collinear
};

}  // namespace wb
