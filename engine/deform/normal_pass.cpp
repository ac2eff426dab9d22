/*
 * Computes vertex normals in two passes over threads: one normal per triangle, then for each
 * vertex the normalised sum over its own triangles. Gathering per vertex means that each output
 * entry is written by one share alone, without locks. The vertex-to-triangle lists come from
 * _Index and are reused while the counts match.
 */
#include "engine/deform/normal_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/deform/point_blocks.h"
#include "engine/deform/vector_clones.h"
#include "engine/deform/worker_pool.h"

namespace wb {

namespace {

// The same arithmetic as the mesh's own normals, so the results match bit for bit.
[[gnu::noinline]] vec3 NormalizeSlow(const vec3& v, const vec3& fallback) {
    if (!IsFinite(v)) return fallback;
    // Dividing by the largest component first keeps the squares from overflowing or vanishing:
    // (3e-20, 4e-20, 0) becomes (0.75, 1, 0) with length 1.25, giving (0.6, 0.8, 0).
    const float m = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (m == 0.0f) return fallback;
    const vec3 s = v / m;
    return s / std::sqrt(glm::dot(s, s));
}

inline vec3 NormalizeOr(const vec3& v, const vec3& fallback) {
    const float len2 = glm::dot(v, v);
    // A NaN fails both comparisons and so reaches the slow path, which returns the fallback.
    if (len2 > 1e-30f && len2 < 1e30f) [[likely]]
        return v * (1.0f / std::sqrt(len2));
    return NormalizeSlow(v, fallback);
}

// Area-weighted face normals; a face without a usable one adds nothing.
WB_VECTOR_CLONES void FaceNormals(const vec3* p, const std::uint32_t* tris, std::size_t begin,
                                  std::size_t end, vec3* faces) {
    for (std::size_t t = begin; t < end; ++t) {
        const vec3 p0 = p[tris[3 * t]];
        // Left unnormalised, as its length is twice the triangle's area and so supplies the
        // weight.
        const vec3 face = glm::cross(p[tris[3 * t + 1]] - p0, p[tris[3 * t + 2]] - p0);
        faces[t] = IsFinite(face) ? face : vec3(0.0f);
    }
}

}  // namespace

void NormalPass::_Index(const Mesh& mesh) {
    const std::size_t n = mesh.VertexCount();
    _triangles.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<std::uint32_t>& list = mesh.Triangles(s);
        _triangles.insert(_triangles.end(), list.begin(),
                          list.begin() + static_cast<std::ptrdiff_t>(list.size() / 3 * 3));
    }
    // Counts go one slot late so that the running sum turns them into starts. Triangles (0,1,2)
    // and (2,1,3) over four vertices count to 0,1,2,2,1 and sum to 0,1,3,5,6; vertex 1 then owns
    // entries 1 and 2.
    _firstFace.assign(n + 1, 0);
    for (std::uint32_t v : _triangles) ++_firstFace[v + 1];
    for (std::size_t v = 0; v < n; ++v) _firstFace[v + 1] += _firstFace[v];
    _faceOf.resize(_triangles.size());
    std::vector<std::uint32_t> fill(_firstFace.begin(), _firstFace.end() - 1);
    // Walking the corners in order keeps each vertex's triangles ascending; float sums depend on
    // that order.
    for (std::size_t c = 0; c < _triangles.size(); ++c)
        _faceOf[fill[_triangles[c]]++] = static_cast<std::uint32_t>(c / 3);
    _faces.resize(_triangles.size() / 3);
    _vertexCount = n;
}

void NormalPass::Compute(const Mesh& mesh, std::span<const vec3> positions, WorkerPool* workers,
                         std::vector<vec3>& out) {
    const std::size_t n = positions.size();
    std::size_t triangleCount = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) triangleCount += mesh.Triangles(s).size() / 3;
    if (_vertexCount != n || n != mesh.VertexCount() || _faces.size() != triangleCount) _Index(mesh);
    // Still unequal after indexing, the triangles' indices do not fit these positions, so every
    // normal points up.
    if (n != mesh.VertexCount()) {
        out.assign(n, vec3(0, 1, 0));
        return;
    }
    const vec3* p = positions.data();
    const std::uint32_t* tris = _triangles.data();
    vec3* faces = _faces.data();
    ForEachShare(_faces.size(), workers,
                 [&](std::size_t begin, std::size_t end) { FaceNormals(p, tris, begin, end, faces); });
    out.resize(n);
    ForEachShare(n, workers, [&](std::size_t begin, std::size_t end) {
        for (std::size_t v = begin; v < end; ++v) {
            // In triangle order, as the mesh adds them up.
            vec3 sum(0.0f);
            for (std::uint32_t k = _firstFace[v]; k < _firstFace[v + 1]; ++k) {
                const vec3& f = faces[_faceOf[k]];
                if (f != vec3(0.0f)) sum += f;
            }
            out[v] = NormalizeOr(sum, vec3(0, 1, 0));
        }
    });
}

}  // namespace wb
