#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace wb {

class WorkerPool;

// Vertex normals of a deformed mesh, exactly as Mesh::RecalculateNormals
// gives them (each the area-weighted sum of its faces' normals, added in
// the same order), but split over threads: face normals first, then each
// vertex gathers its own faces from a list kept for the mesh's triangles.
class NormalPass {
public:
    // The normals of mesh with positions in place of its vertices (one per
    // vertex). The triangle lists are read again after Forget() or when
    // the vertex or triangle count changed.
    void Compute(const Mesh& mesh, std::span<const vec3> positions, WorkerPool* workers,
                 std::vector<vec3>& out);
    // The mesh's triangles changed.
    void Forget() { _vertexCount = ~std::size_t{0}; }

private:
    void _Index(const Mesh& mesh);

    std::size_t _vertexCount = ~std::size_t{0};
    std::vector<std::uint32_t> _triangles;  // every sub-mesh's, in order
    std::vector<std::uint32_t> _firstFace;  // per vertex, into _faceOf; one more at the end
    std::vector<std::uint32_t> _faceOf;     // the triangles of each vertex, in order
    std::vector<vec3> _faces;
};

}  // namespace wb
