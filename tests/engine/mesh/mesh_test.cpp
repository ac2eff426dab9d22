#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Mesh Triangles(std::vector<vec3> vertices, std::vector<std::uint32_t> triangles) {
    Mesh m;
    m.SetVertices(std::move(vertices));
    EXPECT_TRUE(m.SetTriangles(std::move(triangles), 0));
    return m;
}

TEST(Mesh, NormalsAverageTheFacesAroundEachVertexIndex) {
    // Two faces of a roof sharing the ridge vertices 0 and 1 by index.
    Mesh m = Triangles({{0, 1, 0}, {0, 1, 1}, {-1, 0, 0}, {1, 0, 0}}, {0, 2, 1, 0, 1, 3});
    m.RecalculateNormals();
    const auto& n = m.Normals();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_NEAR(n[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(n[0].y, 1.0f, 1e-6f);
    EXPECT_NEAR(n[2].x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(n[2].y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(n[3].x, std::sqrt(0.5f), 1e-6f);
}

TEST(Mesh, NormalsAreNotSmoothedAcrossVerticesThatOnlyShareAPosition) {
    // The same roof, but the second face has its own copies of the ridge.
    Mesh m =
        Triangles({{0, 1, 0}, {0, 1, 1}, {-1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}}, {0, 2, 1, 4, 3, 5});
    m.RecalculateNormals();
    EXPECT_NEAR(m.Normals()[0].x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(m.Normals()[4].x, std::sqrt(0.5f), 1e-6f);
}

struct DegenerateCase {
    const char* name;
    std::vector<vec3> vertices;
    std::vector<std::uint32_t> triangles;
    vec3 expectedFirst;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshDegenerateNormals : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(MeshDegenerateNormals, SkipZeroAreaFacesAndNeverGiveNaN) {
    const DegenerateCase& c = GetParam();
    Mesh m = Triangles(c.vertices, c.triangles);
    m.RecalculateNormals();
    m.RecalculateTangents();
    ASSERT_EQ(m.Normals().size(), c.vertices.size());
    for (std::size_t i = 0; i < c.vertices.size(); ++i) {
        EXPECT_TRUE(Finite(m.Normals()[i])) << c.name << " vertex " << i;
        EXPECT_NEAR(glm::length(m.Normals()[i]), 1.0f, 1e-5f) << c.name << " vertex " << i;
        EXPECT_TRUE(Finite(vec3(m.Tangents()[i]))) << c.name << " vertex " << i;
        EXPECT_NEAR(glm::dot(vec3(m.Tangents()[i]), m.Normals()[i]), 0.0f, 1e-5f) << c.name;
    }
    EXPECT_NEAR(m.Normals()[0].x, c.expectedFirst.x, 1e-5f) << c.name;
    EXPECT_NEAR(m.Normals()[0].y, c.expectedFirst.y, 1e-5f) << c.name;
    EXPECT_NEAR(m.Normals()[0].z, c.expectedFirst.z, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshDegenerateNormals,
    ::testing::Values(
        // A real face plus a collapsed one on the same vertex: only the real face counts.
        DegenerateCase{"coincident",
                       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
                       {0, 1, 2, 0, 3, 4},
                       {0, 0, 1}},
        DegenerateCase{
            "collinear", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}}, {0, 1, 2, 0, 1, 3}, {0, 0, 1}},
        // A vertex only degenerate faces touch gets the fallback up vector.
        DegenerateCase{"only degenerate", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2}, {0, 1, 0}},
        DegenerateCase{"unused vertex", {{5, 5, 5}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 2, 3}, {0, 1, 0}},
        // Two opposite faces on the same three indices cancel out.
        DegenerateCase{"cancelling", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 1}, {0, 1, 0}},
        // Tiny but real faces still give their direction.
        DegenerateCase{"tiny", {{0, 0, 0}, {1e-20f, 0, 0}, {0, 0, 1e-20f}}, {0, 1, 2}, {0, -1, 0}},
        DegenerateCase{"non-finite vertex",
                       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {NAN, 0, 0}},
                       {0, 1, 2, 0, 1, 3},
                       {0, 0, 1}}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return s;
    });

TEST(Mesh, BoundsFollowTheVertices) {
    Mesh m;
    EXPECT_EQ(m.GetBounds(), Bounds{});
    m.SetVertices({{1, 2, 3}});
    EXPECT_EQ(m.GetBounds().min, vec3(1, 2, 3));
    EXPECT_EQ(m.GetBounds().max, vec3(1, 2, 3));
    EXPECT_EQ(m.GetBounds().Size(), vec3(0.0f));
    m.SetVertices({{-1, 4, 0}, {3, -2, 1}, {0, 0, -5}});
    EXPECT_EQ(m.GetBounds().min, vec3(-1, -2, -5));
    EXPECT_EQ(m.GetBounds().max, vec3(3, 4, 1));
    EXPECT_EQ(m.GetBounds().Center(), vec3(1, 1, -2));
    EXPECT_EQ(m.GetBounds().Size(), vec3(4, 6, 6));
    m.Clear();
    EXPECT_EQ(m.GetBounds(), Bounds{});
}

TEST(Mesh, EveryChangeBumpsTheVersion) {
    Mesh m;
    std::uint64_t last = m.Version();
    const auto bumped = [&] {
        const bool changed = m.Version() > last;
        last = m.Version();
        return changed;
    };
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(bumped());
    m.SetTriangles({0, 1, 2}, 0);
    EXPECT_TRUE(bumped());
    m.SetUv0({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(bumped());
    m.RecalculateNormals();
    EXPECT_TRUE(bumped());
    m.RecalculateTangents();
    EXPECT_TRUE(bumped());
    m.SetColors({Color::White(), Color::Black(), Color::White()});
    EXPECT_TRUE(bumped());
    m.SetSubMeshCount(2);
    EXPECT_TRUE(bumped());
    m.RecalculateBounds();
    EXPECT_TRUE(bumped());
    m.Clear();
    EXPECT_TRUE(bumped());
    // A refused change is no change.
    EXPECT_FALSE(m.SetUv0({{0, 0}}));
    EXPECT_FALSE(bumped());
}

TEST(Mesh, SettersKeepChannelsAndIndicesConsistent) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}, 0));  // index past the end
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));     // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));
    EXPECT_EQ(m.SubMeshCount(), 0);
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 2));
    EXPECT_EQ(m.SubMeshCount(), 3);
    EXPECT_TRUE(m.Triangles(0).empty());
    EXPECT_TRUE(m.Triangles(7).empty());
    EXPECT_TRUE(m.SetUv0({{0, 0}, {1, 0}, {0, 1}}));

    // Same count: channels and triangles stay.
    m.SetVertices({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
    EXPECT_EQ(m.Uv0().size(), 3u);
    EXPECT_EQ(m.Triangles(2).size(), 3u);
    // Fewer vertices: what no longer fits is dropped.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.Uv0().empty());
    EXPECT_TRUE(m.Triangles(2).empty());
    EXPECT_EQ(m.SubMeshCount(), 3);
    EXPECT_EQ(m.TriangleCount(), 0u);
}

TEST(Mesh, TangentsFollowTheTextureDirection) {
    // A quad in the xy plane facing +z with u along +x and v along +y.
    Mesh m = Triangles({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    m.SetUv0({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.RecalculateTangents();  // computes the normals too
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.Normals()[i].z, 1.0f, 1e-6f);
        EXPECT_NEAR(m.Tangents()[i].x, 1.0f, 1e-6f);
        EXPECT_EQ(m.Tangents()[i].w, 1.0f);
    }
    // Mirrored texture: the bitangent sign flips.
    m.SetUv0({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    m.RecalculateTangents();
    EXPECT_NEAR(m.Tangents()[0].x, -1.0f, 1e-6f);
    EXPECT_EQ(m.Tangents()[0].w, -1.0f);
    // u the same everywhere (mapped edge-on): the tangent still makes a frame with v.
    m.SetUv0({{0, 0}, {0, 0}, {0, 1}, {0, 1}});
    m.RecalculateTangents();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.Tangents()[i].x, 1.0f, 1e-6f);
        EXPECT_EQ(m.Tangents()[i].w, 1.0f);
    }
}

TEST(Mesh, VertexOrderIsKeptAsGiven) {
    const std::vector<vec3> v = {{3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {1, 2, 3}};
    Mesh m;
    m.SetVertices(v);
    m.SetTriangles({0, 1, 3, 2, 3, 1}, 0);
    m.RecalculateNormals();
    m.RecalculateTangents();
    EXPECT_EQ(m.Vertices(), v);
    EXPECT_EQ(m.VertexCount(), 4u);
}

}  // namespace
}  // namespace wb
