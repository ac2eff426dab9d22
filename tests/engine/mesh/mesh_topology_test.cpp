#include "engine/render/mesh_topology.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_primitives.h"

namespace wb {
namespace {

TEST(MeshTopology, WeldMapsEqualPositionsToTheirFirstIndex) {
    const std::vector<vec3> p = {{1, 0, 0},   {0, 0, 0},   {1, 0, 0}, {0, -0.0f, 0},
                                 {NAN, 0, 0}, {NAN, 0, 0}, {2, 2, 2}};
    const auto weld = WeldByPosition(p);
    EXPECT_EQ(weld, (std::vector<std::uint32_t>{0, 1, 0, 1, 4, 5, 6}));
}

TEST(MeshTopology, FindsOpenFlippedAndOverusedEdges) {
    Mesh box = MakeBox();
    ASSERT_TRUE(AnalyzeTopology(box).ClosedAndOriented());
    EXPECT_EQ(AnalyzeTopology(box).edges, 18u);

    // Drop one triangle: its three edges open up.
    auto tris = box.Triangles(0);
    Mesh open = box;
    open.SetTriangles(std::vector<std::uint32_t>(tris.begin() + 3, tris.end()), 0);
    EXPECT_EQ(AnalyzeTopology(open).boundaryEdges, 3u);
    EXPECT_FALSE(AnalyzeTopology(open).Closed());

    // Flip one triangle: closed, but its edges now run the same way as the neighbours'.
    Mesh flipped = box;
    std::swap(tris[1], tris[2]);
    flipped.SetTriangles(tris, 0);
    EXPECT_TRUE(AnalyzeTopology(flipped).Closed());
    EXPECT_EQ(AnalyzeTopology(flipped).flippedEdges, 3u);
    EXPECT_FALSE(AnalyzeTopology(flipped).ClosedAndOriented());

    // A fin glued onto an edge makes it non-manifold.
    Mesh fin;
    fin.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}});
    fin.SetTriangles({0, 1, 2, 1, 0, 3, 0, 1, 4}, 0);
    EXPECT_EQ(AnalyzeTopology(fin).nonManifoldEdges, 1u);
}

TEST(MeshTopology, SignedVolumeIsPositiveOutsideOutAndNegativeInsideOut) {
    Mesh box = MakeBox({1, 2, 3});
    EXPECT_NEAR(SignedVolume(box), 6.0, 1e-9);
    auto tris = box.Triangles(0);
    for (std::size_t i = 0; i < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    box.SetTriangles(tris, 0);
    EXPECT_NEAR(SignedVolume(box), -6.0, 1e-9);
    // Moving the solid does not change it.
    std::vector<vec3> moved = box.Vertices();
    for (vec3& v : moved) v += vec3(10, -20, 30);
    box.SetVertices(moved);
    EXPECT_NEAR(SignedVolume(box), -6.0, 1e-4);
}

}  // namespace
}  // namespace wb
