// The stack's own normal pass against the mesh's: the same floats.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/deform/normal_pass.h"
#include "engine/deform/point_blocks.h"
#include "engine/deform/worker_pool.h"
#include "engine/render/mesh_primitives.h"

namespace wb::test {
namespace {

// A wavy torus in two sub-meshes, with a collapsed and a non-finite face.
Mesh OddTorus() {
    Mesh mesh = MakeTorus(1.0f, 0.3f, 160, 60);
    std::vector<vec3> points = mesh.Vertices();
    for (std::size_t i = 0; i < points.size(); ++i) points[i].y += 0.05f * std::sin(static_cast<float>(i));
    points[7] = points[8];
    points[100].x = std::numeric_limits<float>::infinity();
    mesh.SetVertices(points);
    std::vector<std::uint32_t> all = mesh.AllTriangles();
    const std::size_t half = all.size() / 6 * 3;
    mesh.SetTriangles({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(half)}, 0);
    mesh.SetTriangles({all.begin() + static_cast<std::ptrdiff_t>(half), all.end()}, 1);
    return mesh;
}

bool SameBits(const std::vector<vec3>& a, const std::vector<vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(vec3)) == 0;
}

TEST(NormalPass, GivesTheMeshsOwnNormalsBitForBit) {
    Mesh mesh = OddTorus();
    ASSERT_GE(mesh.VertexCount(), kParallelPoints);  // large enough to be shared out
    for (int helpers : {0, 3}) {
        SCOPED_TRACE(helpers);
        WorkerPool pool(helpers);
        NormalPass pass;
        std::vector<vec3> normals;
        pass.Compute(mesh, mesh.Vertices(), &pool, normals);
        Mesh reference = mesh;
        reference.RecalculateNormals();
        EXPECT_TRUE(SameBits(normals, reference.Normals()));

        // Moved positions, same triangles: the kept lists still serve.
        std::vector<vec3> moved = mesh.Vertices();
        for (vec3& p : moved) p *= vec3(1.0f, 2.0f, 0.5f);
        pass.Compute(mesh, moved, &pool, normals);
        reference.SetVertices(moved);
        reference.RecalculateNormals();
        EXPECT_TRUE(SameBits(normals, reference.Normals()));
    }
}

TEST(NormalPass, NewTrianglesAfterForget) {
    Mesh mesh = OddTorus();
    NormalPass pass;
    std::vector<vec3> normals;
    pass.Compute(mesh, mesh.Vertices(), nullptr, normals);
    // The same count of triangles, wound the other way.
    std::vector<std::uint32_t> flipped = mesh.Triangles(0);
    for (std::size_t t = 0; t + 2 < flipped.size(); t += 3) std::swap(flipped[t + 1], flipped[t + 2]);
    mesh.SetTriangles(flipped, 0);
    pass.Forget();
    pass.Compute(mesh, mesh.Vertices(), nullptr, normals);
    Mesh reference = mesh;
    reference.RecalculateNormals();
    EXPECT_TRUE(SameBits(normals, reference.Normals()));
}

}  // namespace
}  // namespace wb::test
