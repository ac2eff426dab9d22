#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_topology.h"
#include "engine/split/hull.h"

namespace wb::testing {

inline double CapArea(const Mesh& piece, int cutSubMesh, const vec3& faceNormal) {
    double area = 0.0;
    const auto& t = piece.Triangles(cutSubMesh);
    const auto& v = piece.Vertices();
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        area += 0.5 * glm::dot(glm::dvec3(glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]])),
                               glm::dvec3(faceNormal));
    }
    return area;
}

// Everything a split of a closed mesh must give: two closed, consistently
// wound, finite pieces on their own sides whose volumes add up, with cut
// faces that lie in the plane, face outwards and cover the same area.
inline void ExpectGoodSplit(const Mesh& mesh, const SplitResult& r, const vec3& point, const vec3& normal,
                            int cutSubMesh) {
    ASSERT_FALSE(r.a.IsEmpty());
    ASSERT_FALSE(r.b.IsEmpty());
    const vec3 n = glm::normalize(normal);
    const vec3 size = mesh.GetBounds().Size();
    const float tol = 2e-6f * std::max({size.x, size.y, size.z, 1e-30f});
    const Mesh a = r.a.GetMesh(), b = r.b.GetMesh();
    for (const Mesh* piece : {&a, &b}) {
        const MeshTopology topo = AnalyzeTopology(*piece);
        EXPECT_TRUE(topo.ClosedAndOriented())
            << (piece == &a ? "A" : "B") << ": boundary " << topo.boundaryEdges << " non-manifold "
            << topo.nonManifoldEdges << " flipped " << topo.flippedEdges;
        EXPECT_TRUE(AllFinite(*piece));
    }
    for (const vec3& v : a.Vertices()) EXPECT_GE(glm::dot(v - point, n), -tol);
    for (const vec3& v : b.Vertices()) EXPECT_LE(glm::dot(v - point, n), tol);
    const double whole = SignedVolume(mesh), va = SignedVolume(a), vb = SignedVolume(b);
    EXPECT_GT(va, 0.0);
    EXPECT_GT(vb, 0.0);
    EXPECT_NEAR(va + vb, whole, 1e-5 * std::abs(whole));

    // Cut faces: in the plane, every triangle facing out (none folded over).
    // A hull that was cut before already has faces in its cut sub-mesh; only
    // the ones in this plane are new.
    const bool fresh = mesh.Triangles(cutSubMesh).empty();
    double areas[2] = {0.0, 0.0};
    for (const Mesh* piece : {&a, &b}) {
        const vec3 out = piece == &a ? -n : n;
        const auto& t = piece->Triangles(cutSubMesh);
        const auto& v = piece->Vertices();
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            bool inPlane = true;
            for (int j = 0; j < 3; ++j) inPlane &= std::abs(glm::dot(v[t[k + j]] - point, n)) <= 4.0f * tol;
            if (!fresh && !inPlane) continue;
            EXPECT_TRUE(inPlane) << "cut triangle " << k / 3;
            const vec3 cross = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
            const float facing = glm::dot(cross, out);
            EXPECT_GE(facing, -1e-6f * glm::dot(size, size)) << "cut triangle " << k / 3;
            areas[piece == &a ? 0 : 1] += 0.5 * facing;
        }
    }
    EXPECT_NEAR(areas[0], areas[1], 1e-6 * glm::dot(size, size));
}

}  // namespace wb::testing
