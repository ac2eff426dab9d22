#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace wb {

// Axis-aligned box of a mesh's vertices in the mesh's own space.
struct Bounds {
    vec3 min{0.0f};
    vec3 max{0.0f};

    vec3 Center() const { return (min + max) * 0.5f; }
    vec3 Size() const { return max - min; }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Plain triangle mesh: one vertex array with optional per-vertex channels and
// any number of sub-meshes, each a triangle list indexing the shared vertices.
//
// Vertices are never welded or reordered: the order given is the order kept,
// because some scores (the vertex-loop area) depend on it.
//
// Channel invariant: every optional channel (uv0, normals, tangents, colours)
// is either empty or has exactly one entry per vertex, and every index of every
// sub-mesh is below the vertex count. Setters that would break it refuse and
// return false without changing anything.
//
// Every change bumps Version(), so whoever mirrors the mesh elsewhere (GPU
// buffers, a physics collider) knows when to upload again.
class Mesh {
public:
    Mesh() = default;

    // --- vertices -------------------------------------------------------------
    std::size_t VertexCount() const { return _vertices.size(); }
    const std::vector<vec3>& Vertices() const { return _vertices; }
    // Replaces the positions and recomputes the bounds. When the count changes,
    // channels of the old size are dropped, and so are sub-meshes that index
    // past the new end (their lists become empty).
    void SetVertices(std::vector<vec3> vertices);

    const std::vector<vec2>& Uv0() const { return _uv0; }
    bool SetUv0(std::vector<vec2> uv);
    const std::vector<vec3>& Normals() const { return _normals; }
    bool SetNormals(std::vector<vec3> normals);
    const std::vector<vec4>& Tangents() const { return _tangents; }
    bool SetTangents(std::vector<vec4> tangents);
    const std::vector<Color>& Colors() const { return _colors; }
    bool SetColors(std::vector<Color> colors);

    // --- sub-meshes -----------------------------------------------------------
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Grows with empty lists or drops the last ones.
    void SetSubMeshCount(int count);
    // The triangle list of one sub-mesh; empty for an index out of range.
    const std::vector<std::uint32_t>& Triangles(int subMesh) const;
    // Refuses a list whose length is not a multiple of 3, an index >= the vertex
    // count, or a negative sub-mesh. A sub-mesh index past the end grows the
    // sub-mesh count.
    bool SetTriangles(std::vector<std::uint32_t> triangles, int subMesh);
    // The triangles of every sub-mesh, in sub-mesh order.
    std::vector<std::uint32_t> AllTriangles() const;
    std::size_t TriangleCount() const;

    // --- derived data ---------------------------------------------------------
    const Bounds& GetBounds() const { return _bounds; }
    // Box of all vertices; all zero for a mesh without vertices.
    void RecalculateBounds();
    // Area-weighted average of the face normals around each vertex index.
    // Vertices with equal positions but different indices are not merged, so
    // seams and creases stay sharp. Degenerate triangles add nothing; a vertex
    // no usable triangle touches gets (0, 1, 0). The result is never NaN.
    void RecalculateNormals();
    // Per-vertex tangent (xyz, w = bitangent sign) from uv0 and the normals;
    // normals are recomputed first when there are none. Where u does not vary
    // across the faces the tangent is built from v; where uv0 is missing or
    // flat it is any unit vector perpendicular to the normal.
    void RecalculateTangents();

    // Removes everything: vertices, channels, sub-meshes (count becomes 0).
    void Clear();

    std::uint64_t Version() const { return _version; }

    std::string name;

private:
    void _Touch() { ++_version; }

    std::vector<vec3> _vertices;
    std::vector<vec2> _uv0;
    std::vector<vec3> _normals;
    std::vector<vec4> _tangents;
    std::vector<Color> _colors;
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    Bounds _bounds;
    std::uint64_t _version = 0;
};

// Tangents of a block of vertices from their positions, normals and texture
// coordinates (all four spans have one entry per vertex of the block). Triangle
// index i refers to block entry i - indexBase; triangles that reach outside the
// block are ignored. Vertices no usable triangle touches get a perpendicular.
void ComputeTangents(std::span<const vec3> positions, std::span<const vec3> normals,
                     std::span<const vec2> uvs, std::span<const std::uint32_t> triangles,
                     std::uint32_t indexBase, std::span<vec4> tangents);

// Any unit vector perpendicular to the unit vector n.
vec3 AnyPerpendicular(const vec3& n);

}  // namespace wb
