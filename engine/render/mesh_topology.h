#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace wb {

// For each vertex, the smallest index of a vertex with exactly the same
// position (+0 and -0 count as equal). Meshes carry seams, so vertices that
// share a position but not their texture coordinates or normals are separate;
// this maps them back to one point. Non-finite positions are never merged.
std::vector<std::uint32_t> WeldByPosition(std::span<const vec3> positions);

// Volume enclosed by the triangles of all sub-meshes: positive for a closed
// mesh whose faces wind counter-clockwise seen from outside (so that
// cross(b - a, c - a) points out), negative when it is inside out.
double SignedVolume(const Mesh& mesh);

// Edge structure of a mesh after welding by position. Triangles with two
// welded corners alike (collapsed to a line or a point) are counted apart and
// left out of the edge tally.
struct MeshTopology {
    std::size_t collapsedTriangles = 0;
    std::size_t edges = 0;             // undirected, between distinct points
    std::size_t boundaryEdges = 0;     // used by one triangle only
    std::size_t nonManifoldEdges = 0;  // used by more than two triangles
    std::size_t flippedEdges = 0;      // used twice in the same direction

    // Every edge has exactly two triangles.
    bool Closed() const { return boundaryEdges == 0 && nonManifoldEdges == 0; }
    // Closed, and neighbours agree on the winding.
    bool ClosedAndOriented() const { return Closed() && flippedEdges == 0; }
};

MeshTopology AnalyzeTopology(const Mesh& mesh);

// True when every position, texture coordinate, normal, tangent and colour
// is a finite number.
bool AllFinite(const Mesh& mesh);

}  // namespace wb
