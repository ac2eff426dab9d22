/*
 * Checks the score that compares a worked mesh with a guide mesh, and the projection that gives a
 * mesh its texture coordinates. The score rests on an area taken along the loop of vertices in
 * list order; two such areas give a similarity term, and random draws are added to it. Tests with
 * draws seed a second generator alike and replay the draws in the same order to get the exact
 * expected score.
 */
#include "game/geometry/util_mesh.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/render/mesh_primitives.h"
#include "game/geometry/wt_wood_profile.h"
#include "tests/game/geometry/chisel_outline.h"

namespace wb {
namespace {

using Axis = UtilMesh::BaseAxis;

// A seeded generator with the same draws as the one handed to the score.
struct SeededRange {
    std::mt19937 rng;
    float GetRange(float min, float max) {
        // The distribution leaves out its upper end, so that end is moved to the next float to
        // bring max itself within reach.
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(rng);
    }
};

// Builds the fresh bar or one with a single notch. EXPECT is used for the cut because ASSERT does
// not compile in a function that returns a value.
Mesh BarMesh(bool notched) {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    if (notched) {
        std::vector<vec2> outline = testing::ChiselOutline({0.0f, -0.8f}, {0.1f, 0.5f});
        EXPECT_TRUE(bar.CutContour(outline, vec3(0.0f)));
    }
    Mesh mesh;
    bar.BuildMesh(mesh);
    return mesh;
}

TEST(UtilMesh, VertexLoopAreasOfTheLatheBars) {
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(BarMesh(false)), 1.9427f, 1e-4f);
    // The notched bar has the larger value although wood was removed, as the notch adds vertices
    // to the loop.
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(BarMesh(true)), 5.0192f, 1e-4f);
    EXPECT_EQ(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(Mesh{}), 0.0f);
}

TEST(UtilMesh, VertexLoopAreaIgnoresPlacementAndGrowsWithTheSquareOfScale) {
    const Mesh bar = BarMesh(true);
    const float area = UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(bar);
    std::vector<vec3> moved = bar.Vertices(), scaled = bar.Vertices();
    for (vec3& v : moved) v += vec3(3, -2, 7);
    for (vec3& v : scaled) v *= 2.0f;
    Mesh m;
    // Only vertices are set and no triangles: the area reads nothing else.
    m.SetVertices(moved);
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(m), area, 1e-3f);
    m.SetVertices(scaled);
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(m), 4.0f * area, 1e-3f);
}

TEST(UtilMesh, AreaDependsOnVertexOrder) {
    // Why meshes are never welded or reordered: the same triangle, listed in
    // another order, is another loop.
    Mesh a, b;
    // The first list walks round the unit square, area 1. The second crosses itself, and its two
    // halves turn opposite ways and cancel to 0.
    a.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    b.SetVertices({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(a), 1.0f, 1e-6f);
    EXPECT_NEAR(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(b), 0.0f, 1e-6f);
}

TEST(UtilMesh, SimilarityOfAMeshWithItselfIsOne) {
    const Mesh bar = BarMesh(true);
    SeededRange random{std::mt19937(7)};
    for (int i = 0; i < 20; ++i) {
        // Equal areas give a term of 1, and 1.3 * 1 plus a draw is capped at 1, so the result is
        // exact for any draw.
        EXPECT_EQ(UtilMesh::CalculateMeshSimilarity(bar, Axis::AxisY, bar, Axis::AxisX, random), 1.0f);
    }
}

TEST(UtilMesh, NotchedBarAgainstTheFreshOneScoresOnlyTheRandomFloor) {
    const Mesh fresh = BarMesh(false), notched = BarMesh(true);
    const float ag = UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(fresh);
    const float ac = UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(notched);
    // The areas differ by about 3.08, more than the guide's own 1.94, so the term is held at 0.
    EXPECT_EQ(UtilMesh::_MeshCompareSimilarityTerm(ag, ac), 0.0f);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeededRange replay{std::mt19937(seed)}, random{std::mt19937(seed)};
        // The draws must come in this order, since each one advances the generator.
        const float r1 = replay.GetRange(0.15f, 0.25f), r2 = replay.GetRange(0.15f, 0.2f);
        const float score =
            UtilMesh::CalculateMeshSimilarity(fresh, Axis::AxisY, notched, Axis::AxisX, random);
        EXPECT_EQ(score, std::max(r1, r2));
        EXPECT_GE(score, 0.15f);
        EXPECT_LE(score, 0.25f);
    }
}

TEST(UtilMesh, SimilarityTermAndScoreBetween) {
    // 30 % apart still scores 1: 0.7 * 1.3 + 0.15 > 1.
    EXPECT_NEAR(UtilMesh::_MeshCompareSimilarityTerm(1.0f, 1.3f), 0.7f, 1e-6f);
    EXPECT_NEAR(UtilMesh::_MeshCompareSimilarityTerm(2.0f, 1.0f), 0.5f, 1e-6f);
    EXPECT_EQ(UtilMesh::_MeshCompareSimilarityTerm(1.0f, 2.5f), 0.0f);
    // With s = 0.5: 0.65 + r1.
    Mesh guide, half;
    guide.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});  // area 4
    half.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});   // area 2
    SeededRange replay{std::mt19937(3)}, random{std::mt19937(3)};
    const float r1 = replay.GetRange(0.15f, 0.25f);
    // Areas 4 and 2 give the term 1 - 2 / 4 = 0.5, and 1.3 * 0.5 = 0.65.
    EXPECT_FLOAT_EQ(UtilMesh::CalculateMeshSimilarity(guide, Axis::AxisY, half, Axis::AxisX, random),
                    0.65f + r1);
}

TEST(UtilMesh, GuideWithoutAreaScoresTheFloor) {
    Mesh flat;  // all vertices on one line: vertex-loop area 0
    flat.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    SeededRange random{std::mt19937(1)};
    // A guide area of 0 cannot serve as divisor, so the score is exactly 0.15, whatever the
    // generator would give.
    EXPECT_EQ(UtilMesh::CalculateMeshSimilarity(flat, Axis::AxisY, BarMesh(false), Axis::AxisX, random),
              0.15f);
    EXPECT_EQ(UtilMesh::CalculateMeshSimilarity(Mesh{}, Axis::AxisY, Mesh{}, Axis::AxisX, random), 0.15f);
}

TEST(UtilMesh, UvMapProjectsOntoTheBoundingBox) {
    // The box runs from (-1, -0.5, -2) to (1, 0.5, 2). At the top y = 0.5 gives v = 1 / 4, so v
    // covers only a quarter of the texture here.
    Mesh box = MakeBox({2, 1, 4});
    UtilMesh::UVMapCreateUVMap(box);
    ASSERT_EQ(box.Uv0().size(), box.VertexCount());
    for (std::size_t i = 0; i < box.VertexCount(); ++i) {
        const vec3 v = box.Vertices()[i];
        // u over the x extent, v: the y offset over the z extent.
        EXPECT_FLOAT_EQ(box.Uv0()[i].x, (v.x + 1.0f) / 2.0f);
        EXPECT_FLOAT_EQ(box.Uv0()[i].y, (v.y + 0.5f) / 4.0f);
        if (v == vec3(-1, -0.5f, -2)) {
            EXPECT_EQ(box.Uv0()[i], vec2(0, 0));
        }
        if (v.x == 1.0f) {
            EXPECT_EQ(box.Uv0()[i].x, 1.0f);
        }
    }
}

TEST(UtilMesh, UvMapWithZeroExtentWritesZeroThere) {
    Mesh plane = MakePlane(2, 2);  // no y extent
    Mesh flatZ;
    // The z extent divides v, so v is 0 for a flat z even though y reaches 2; u still works, as 1
    // / 2 = 0.5 for the second vertex.
    flatZ.SetVertices({{0, 0, 0}, {1, 2, 0}, {2, 1, 0}});
    UtilMesh::UVMapCreateUVMap(flatZ);
    EXPECT_EQ(flatZ.Uv0()[1], vec2(0.5f, 0.0f));
    EXPECT_EQ(flatZ.Uv0()[2], vec2(1.0f, 0.0f));
    Mesh point;
    point.SetVertices({{1, 1, 1}, {1, 1, 1}});
    UtilMesh::UVMapCreateUVMap(point);
    EXPECT_EQ(point.Uv0()[0], vec2(0, 0));
    UtilMesh::UVMapCreateUVMap(plane);
    for (const vec2& uv : plane.Uv0()) {
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
    Mesh empty;
    UtilMesh::UVMapCreateUVMap(empty);
    EXPECT_TRUE(empty.Uv0().empty());
}

TEST(UtilMesh, VertexMinMax) {
    // Starts from 9 to show that an empty list writes zeros rather than leaving the outputs alone.
    vec3 lo(9), hi(9);
    UtilMesh::_CalculateVertexMinMax(std::vector<vec3>{}, lo, hi);
    EXPECT_EQ(lo, vec3(0));
    EXPECT_EQ(hi, vec3(0));
    const std::vector<vec3> v{{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}};
    UtilMesh::_CalculateVertexMinMax(v, lo, hi);
    // Each axis is taken on its own, so the corner need not be a vertex: -1 comes from the second
    // point, -2 from the third.
    EXPECT_EQ(lo, vec3(-1, -2, 0));
    EXPECT_EQ(hi, vec3(4, 5, 3));
}

}  // namespace
}  // namespace wb
