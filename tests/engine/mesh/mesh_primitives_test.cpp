/*
 * Builds the primitive meshes and checks them against known geometry: closed surface, outward
 * winding, unit normals, texture coordinates within 0 to 1, volume and bounds. The closed convex
 * solids share one parameterised test fed by a table of shapes. The plane has an open border and
 * the torus is not convex, so they get tests of their own. AnalyzeTopology and SignedVolume do the
 * measuring, and the remaining checks walk the index list three entries at a time.
 */
#include "engine/render/mesh_primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/mesh_topology.h"

namespace wb {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One row of the shape table. The mesh is given as a function so that it is built inside the
// running test, not while the table is being set up.
struct SolidCase {
    const char* name;
    std::function<Mesh()> make;
    double exactVolume;      // of the ideal solid
    double volumeTolerance;  // relative, for the tessellation
    Bounds bounds;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const SolidCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveSolid : public ::testing::TestWithParam<SolidCase> {};

TEST_P(PrimitiveSolid, IsClosedOutwardAndFinite) {
    const SolidCase& c = GetParam();
    const Mesh m = c.make();
    // An empty mesh would pass the loops below without checking anything, so stop here.
    ASSERT_GT(m.TriangleCount(), 0u);
    const MeshTopology topo = AnalyzeTopology(m);
    EXPECT_TRUE(topo.ClosedAndOriented()) << "boundary " << topo.boundaryEdges << " non-manifold "
                                          << topo.nonManifoldEdges << " flipped " << topo.flippedEdges;
    EXPECT_EQ(topo.collapsedTriangles, 0u);
    EXPECT_TRUE(AllFinite(m));
    // The tolerance is relative, so it is scaled by the volume. A 64-sided prism inside the
    // cylinder has about 0.16% less volume than the round one, well within its 1%.
    EXPECT_NEAR(SignedVolume(m), c.exactVolume, c.exactVolume * c.volumeTolerance);

    // The loop below indexes these channels by vertex, so a missing or short one must end the test
    // first.
    ASSERT_EQ(m.Normals().size(), m.VertexCount());
    ASSERT_EQ(m.Uv0().size(), m.VertexCount());
    ASSERT_EQ(m.Tangents().size(), m.VertexCount());
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(m.Normals()[i]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(vec3(m.Tangents()[i]), m.Normals()[i]), 0.0f, 1e-4f);
        EXPECT_GE(m.Uv0()[i].x, 0.0f);
        EXPECT_LE(m.Uv0()[i].x, 1.0f);
        EXPECT_GE(m.Uv0()[i].y, 0.0f);
        EXPECT_LE(m.Uv0()[i].y, 1.0f);
    }
    // Each triangle's face normal agrees with the normals at its corners, so
    // the winding and the stored normals both point out.
    const auto& t = m.Triangles(0);
    const auto& v = m.Vertices();
    for (std::size_t k = 0; k < t.size(); k += 3) {
        // Normalised so that the dot product below is a cosine. Counter-clockwise corners, seen
        // from outside, make this cross product point out.
        const vec3 face = glm::normalize(glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]));
        // The limit of 0.3 leaves room for smooth normals on coarse shapes. On the three-segment
        // sphere a face lies 0.5 / sqrt(1.25) = 0.447 from the centre, which is also its dot
        // product with radial unit normals.
        for (int j = 0; j < 3; ++j)
            EXPECT_GT(glm::dot(face, m.Normals()[t[k + j]]), 0.3f) << "triangle " << k / 3;
        // The solids are convex and centred: faces point away from the origin.
        EXPECT_GT(glm::dot(face, (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f), 0.0f);
    }
    EXPECT_NEAR(m.GetBounds().min.x, c.bounds.min.x, 1e-5f);
    EXPECT_NEAR(m.GetBounds().min.y, c.bounds.min.y, 1e-5f);
    EXPECT_NEAR(m.GetBounds().min.z, c.bounds.min.z, 1e-5f);
    EXPECT_NEAR(m.GetBounds().max.x, c.bounds.max.x, 1e-5f);
    EXPECT_NEAR(m.GetBounds().max.y, c.bounds.max.y, 1e-5f);
    EXPECT_NEAR(m.GetBounds().max.z, c.bounds.max.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveSolid,
                         ::testing::Values(SolidCase{"box",
                                                     [] {
                                                         return MakeBox({2, 3, 4});
                                                     },
                                                     24.0,
                                                     1e-6,
                                                     {{-1, -1.5f, -2}, {1, 1.5f, 2}}},
                                           SolidCase{"cylinder",
                                                     [] { return MakeCylinder(0.5f, 2.0f, 64); },
                                                     kPi * 0.25 * 2.0,
                                                     0.01,
                                                     {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
                                           SolidCase{"cone",
                                                     [] { return MakeCone(1.0f, 3.0f, 64); },
                                                     kPi * 3.0 / 3.0,
                                                     0.01,
                                                     {{-1, -1.5f, -1}, {1, 1.5f, 1}}},
                                           SolidCase{"sphere",
                                                     [] { return MakeSphere(1.0f, 64, 32); },
                                                     4.0 / 3.0 * kPi,
                                                     0.01,
                                                     {{-1, -1, -1}, {1, 1, 1}}},
                                           // Three segments and two bands: a double pyramid on a triangle.
                                           SolidCase{"coarse sphere",
                                                     [] { return MakeSphere(1.0f, 3, 2); },
                                                     std::sqrt(3.0) / 2.0,
                                                     1e-5,
                                                     {{-0.5f, -1, -0.8660254f}, {1, 1, 0.8660254f}}},
                                           SolidCase{"capsule",
                                                     [] { return MakeCapsule(0.5f, 3.0f, 64, 16); },
                                                     4.0 / 3.0 * kPi * 0.125 + kPi * 0.25 * 2.0,
                                                     0.01,
                                                     {{-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}}},
                                           SolidCase{"capsule without a straight part",
                                                     [] { return MakeCapsule(0.5f, 1.0f, 32, 8); },
                                                     4.0 / 3.0 * kPi * 0.125,
                                                     0.02,
                                                     {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "coarse sphere" becomes "coarse_sphere". Names must still differ
                             // after the replacement.
                             std::string s = info.param.name;
                             for (char& ch : s) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values other than EOF, which a plain char may hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return s;
                         });

TEST(Primitives, PlaneFacesUpWithItsBorderOpen) {
    const Mesh m = MakePlane(2.0f, 4.0f, 3);
    // Three segments per side give 4 * 4 = 16 vertices, 3 * 3 * 2 = 18 triangles and 4 * 3 = 12
    // border edges.
    EXPECT_EQ(m.VertexCount(), 16u);
    EXPECT_EQ(m.TriangleCount(), 18u);
    const MeshTopology topo = AnalyzeTopology(m);
    EXPECT_EQ(topo.boundaryEdges, 12u);
    EXPECT_EQ(topo.flippedEdges, 0u);
    EXPECT_EQ(topo.nonManifoldEdges, 0u);
    const auto& t = m.Triangles(0);
    const auto& v = m.Vertices();
    for (std::size_t k = 0; k < t.size(); k += 3) {
        // Only the sign of y matters, so the cross product is left unnormalised.
        EXPECT_GT(glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]).y, 0.0f);
    }
    for (const vec3& n : m.Normals()) EXPECT_EQ(n, vec3(0, 1, 0));
    EXPECT_EQ(m.GetBounds().Size(), vec3(2, 0, 4));
}

TEST(Primitives, SideTexturesAreNotMirrored) {
    // Seen from +x, u must grow to the right (towards -z) and v upwards.
    const Mesh m = MakeCylinder(1.0f, 2.0f, 16);
    const auto& v = m.Vertices();
    const auto& uv = m.Uv0();
    const auto& t = m.Triangles(0);
    for (std::size_t k = 0; k < t.size(); k += 3) {
        const vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
        const vec3 face = glm::cross(b - a, c - a);
        // Side faces are vertical, so their normals have almost no y part; cap normals point
        // straight up or down.
        if (std::abs(face.y) > 1e-4f) continue;  // caps
        // Texture-space winding matches the geometric winding seen from outside.
        const vec2 du = uv[t[k + 1]] - uv[t[k]], dv = uv[t[k + 2]] - uv[t[k]];
        // This is the 2D cross product of the texture steps. Steps (1, 0) and (0, 1) give +1; with
        // u mirrored, (-1, 0) and (0, 1) give -1.
        EXPECT_GT(du.x * dv.y - du.y * dv.x, 0.0f);
    }
}

TEST(Primitives, SegmentCountsBelowTheMinimumAreRaised) {
    const Mesh s = MakeSphere(1.0f, 1, 1);
    EXPECT_TRUE(AnalyzeTopology(s).ClosedAndOriented());
    EXPECT_GT(SignedVolume(s), 0.0);
    // Negative sizes are tried along with a zero segment count. The test asks only for a closed
    // solid with positive volume and does not pin the sizes or counts used instead.
    const Mesh c = MakeCylinder(-1.0f, -1.0f, 0);
    EXPECT_TRUE(AnalyzeTopology(c).ClosedAndOriented());
    EXPECT_GT(SignedVolume(c), 0.0);
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

TEST(Primitives, TorusIsClosedWithOutwardNormals) {
    const Mesh m = MakeTorus(1.0f, 0.25f, 96, 48);
    EXPECT_TRUE(AnalyzeTopology(m).ClosedAndOriented());
    EXPECT_TRUE(AllFinite(m));
    // A torus has volume 2 * pi^2 * R * r^2, here about 1.234 with R = 1 and r = 0.25; the last
    // argument is 1% of that.
    EXPECT_NEAR(SignedVolume(m), 2.0 * kPi * kPi * 1.0 * 0.25 * 0.25, 0.01 * 2.0 * kPi * kPi * 0.0625);
    const auto& t = m.Triangles(0);
    const auto& v = m.Vertices();
    for (std::size_t k = 0; k < t.size(); k += 3) {
        const vec3 face = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
        // Outward is away from the tube's centre line.
        const vec3 c = (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f;
        // Dropping y and normalising gives the nearest point on the centre line only because the
        // ring radius is 1. On the inner side, a centroid near (0.75, 0, 0) maps to (1, 0, 0), so
        // outward points towards the axis there and a test against the origin would fail.
        const vec3 centreLine = glm::normalize(vec3(c.x, 0.0f, c.z));
        EXPECT_GT(glm::dot(face, c - centreLine), 0.0f);
        EXPECT_GT(glm::dot(face, m.Normals()[t[k]]), 0.0f);
    }
}

}  // namespace
}  // namespace wb
