#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/mesh_topology.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood_profile.h"
#include "tests/game/geometry/chisel_outline.h"

namespace wb {
namespace {

Mesh FreshBarMesh() {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    Mesh mesh;
    bar.BuildMesh(mesh);
    return mesh;
}

Mesh NotchedBarMesh() {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    std::vector<vec2> outline = testing::ChiselOutline({0.0f, -0.8f}, {0.1f, 0.5f});
    EXPECT_TRUE(bar.CutContour(outline, vec3(0.0f)));
    Mesh mesh;
    bar.BuildMesh(mesh);
    return mesh;
}

void ExpectSolid(const Mesh& mesh) {
    const MeshTopology topo = AnalyzeTopology(mesh);
    EXPECT_TRUE(topo.ClosedAndOriented()) << "boundary " << topo.boundaryEdges << " non-manifold "
                                          << topo.nonManifoldEdges << " flipped " << topo.flippedEdges;
    EXPECT_TRUE(AllFinite(mesh));
    EXPECT_GT(SignedVolume(mesh), 0.0);
}

TEST(WTWoodMesh, FreshBarHasFourCreasedRingsAndTwoCapCentres) {
    const Mesh mesh = FreshBarMesh();
    EXPECT_EQ(mesh.VertexCount(), 74u);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.Triangles(0).size() / 3, 36u);
    EXPECT_EQ(mesh.Triangles(1).size() / 3, 36u);
    EXPECT_EQ(mesh.Vertices()[0], vec3(-0.8f, 0, 0));
    EXPECT_EQ(mesh.Vertices()[1], vec3(0.8f, 0, 0));
    ExpectSolid(mesh);
    // An 18-sided prism: the volume of the revolved rectangle, a little less than the cylinder's.
    const double sector = 0.5 * 0.4 * 0.4 * std::sin(20.0 * 3.14159265358979 / 180.0);
    EXPECT_NEAR(SignedVolume(mesh), 18.0 * sector * 1.6, 1e-5);
}

TEST(WTWoodMesh, NotchedBarCounts) {
    const Mesh mesh = NotchedBarMesh();
    EXPECT_EQ(mesh.VertexCount(), 218u);
    EXPECT_EQ(mesh.Triangles(0).size() / 3, 144u);
    EXPECT_EQ(mesh.Triangles(1).size() / 3, 72u);
    ExpectSolid(mesh);
}

TEST(WTWoodMesh, NormalsAreUnitAndTangentsFollowTheTextureMap) {
    const Mesh mesh = NotchedBarMesh();
    ASSERT_EQ(mesh.Uv0().size(), mesh.VertexCount());
    ASSERT_EQ(mesh.Tangents().size(), mesh.VertexCount());
    // The tangents must be the ones of the final texture map: recomputing
    // them from the mesh as it stands changes nothing.
    Mesh again = mesh;
    again.RecalculateTangents();
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(mesh.Normals()[i]), 1.0f, 1e-5f);
        EXPECT_EQ(mesh.Tangents()[i], again.Tangents()[i]) << "vertex " << i;
    }
    // On the outer band u runs along the axis, so the tangent does too.
    const auto& band = mesh.Triangles(1);
    const vec4 t = mesh.Tangents()[band[0]];
    EXPECT_NEAR(std::abs(t.x), 1.0f, 1e-4f);
}

TEST(WTWoodMesh, OuterSurfaceBandsUseTheOuterMaterial) {
    // Every sub-mesh 1 triangle lies at the full radius.
    const Mesh mesh = NotchedBarMesh();
    for (std::uint32_t i : mesh.Triangles(1)) {
        const vec3 v = mesh.Vertices()[i];
        EXPECT_NEAR(std::sqrt(v.y * v.y + v.z * v.z), 0.4f, 1e-5f);
    }
}

TEST(WTWoodMesh, ThreePointProfileIsOneRingWithTwoCaps) {
    WTWoodProfile bar;
    Mesh mesh;
    bar.getMesh3D({{-0.5f, 0}, {0, -0.3f}, {0.5f, 0}}, mesh);
    // 2 centres + the ring (the 118-degree corner is a crease, so the second cap gets a copy).
    EXPECT_EQ(mesh.VertexCount(), 2u + 18u + 18u);
    EXPECT_EQ(mesh.Triangles(0).size() / 3, 36u);
    EXPECT_TRUE(mesh.Triangles(1).empty());
    ExpectSolid(mesh);
}

TEST(WTWoodMesh, TwoPointsOrFewerGiveOnlyTheCapCentres) {
    WTWoodProfile bar;
    Mesh mesh;
    bar.getMesh3D({{-0.5f, 0}, {0.5f, 0}}, mesh);
    EXPECT_EQ(mesh.VertexCount(), 2u);
    EXPECT_EQ(mesh.TriangleCount(), 0u);
    bar.getMesh3D({{0.3f, 0}}, mesh);
    EXPECT_EQ(mesh.VertexCount(), 2u);
    bar.getMesh3D({}, mesh);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
}

TEST(WTWoodMesh, CreaseTestIsInclusiveAt135Degrees) {
    WTWoodProfile bar;
    Mesh mesh;
    // The angle at (0, -0.5) between the directions to (-0.5, -0.5) and to (0.5, -1.0) is exactly 135
    // degrees.
    const std::vector<vec2> at135{{-0.5f, 0}, {-0.5f, -0.5f}, {0, -0.5f}, {0.5f, -1.0f}, {0.5f, 0}};
    bar.getMesh3D(at135, mesh);
    const std::size_t creased = mesh.VertexCount();
    // Just past 135 degrees (about 135.1): no copy of the ring at that corner.
    const float dy = std::tan(glm::radians(45.0f - 0.1f)) * 0.5f;
    const std::vector<vec2> past{{-0.5f, 0}, {-0.5f, -0.5f}, {0, -0.5f}, {0.5f, -0.5f - dy}, {0.5f, 0}};
    bar.getMesh3D(past, mesh);
    EXPECT_EQ(creased, mesh.VertexCount() + 18u);
    // 2 centres and 3 rings, each copied once: at the 90-degree corner, the
    // 135-degree corner and the 45-degree corner before the second cap.
    EXPECT_EQ(creased, 2u + 3u * 18u + 3u * 18u);
}

TEST(WTWoodMesh, PointsOnTheAxisGiveNoNaN) {
    // A profile that touches the axis in the middle: the ring there collapses
    // to one point and its triangles have no area.
    WTWoodProfile bar;
    Mesh mesh;
    bar.getMesh3D(
        {{-0.8f, 0}, {-0.8f, -0.4f}, {-0.1f, -0.4f}, {0.0f, 0.0f}, {0.1f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0}},
        mesh);
    EXPECT_TRUE(AllFinite(mesh));
    for (const vec3& n : mesh.Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    EXPECT_GT(AnalyzeTopology(mesh).collapsedTriangles, 0u);
    ExpectSolid(mesh);
}

TEST(WTWoodMesh, MakeMeshWindsTrianglesBackwardsIntoTheirList) {
    WTWoodProfile bar;
    bar.MakeMesh(1, 2, 3, false);
    bar.MakeMesh(4, 5, 6, 7, true);
    EXPECT_EQ(bar.triangles, (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(bar.trianglesTOP, (std::vector<std::int32_t>{4, 6, 5, 4, 7, 6}));
}

}  // namespace
}  // namespace wb
