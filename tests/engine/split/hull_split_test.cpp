/*
 * Cuts simple solids with planes and checks the two pieces of each cut: part A on the side the
 * normal points to, part B on the other. Most tests build a Hull from a mesh, split it by a point
 * and a normal, and look at the meshes of the result; ExpectGoodSplit holds the rules shared by
 * full cuts. The rest pins down planes that miss, parts too thin to keep, open cuts, the sub-mesh
 * layout, vertex attributes, repeated splits and the piece order of SplitByPlanes. A seeded random
 * run over six solids comes last.
 */
#include "engine/split/hull.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"
#include "tests/engine/split/split_checks.h"
#include "tests/engine/split/split_test_shapes.h"

namespace wb {
namespace {

using testing::CapArea;
using testing::ExpectGoodSplit;

// One plane through one solid. The normal need not have unit length, and capTolerance is a
// fraction of capArea, not an absolute error.
struct SplitCase {
    const char* name;
    std::function<Mesh()> make;
    vec3 point, normal;
    double capArea;  // of the section; < 0 when not worked out
    double capTolerance;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class HullSplit : public ::testing::TestWithParam<SplitCase> {};

// The input must be closed first, or an open piece could not be blamed on the split.
// ExpectGoodSplit then checks both pieces, and cases with a known section also have the area of
// A's cut face compared.
TEST_P(HullSplit, GivesTwoClosedPiecesWithFilledCuts) {
    const SplitCase& c = GetParam();
    const Mesh mesh = c.make();
    ASSERT_TRUE(AnalyzeTopology(mesh).ClosedAndOriented());
    const Hull hull = Hull::FromMesh(mesh);
    const SplitResult r = hull.Split(c.point, c.normal);
    ExpectGoodSplit(mesh, r, c.point, c.normal, hull.CutSubMesh());
    // A fatal check inside ExpectGoodSplit returns only from that helper, so A can still be empty
    // here.
    if (c.capArea >= 0.0 && !r.a.IsEmpty()) {
        // A lies on the normal's side, so its cut face looks the opposite way. CapArea is signed:
        // triangles wound the wrong way would lower the sum.
        EXPECT_NEAR(CapArea(r.a.GetMesh(), hull.CutSubMesh(), -glm::normalize(c.normal)), c.capArea,
                    c.capTolerance * c.capArea);
    }
}

constexpr double kPi = 3.14159265358979323846;

// Most expected areas are those of the faceted section, not of the smooth shape: a regular n-gon
// of radius r covers n/2 * r * r * sin(2 pi / n), so the 32-sided sphere gives 16 * sin(2 pi /
// 32), about 3.121 and not pi. The last case uses true circles instead, a ring of 4 * pi *
// sqrt(0.06) plus a disc of radius squared 0.16 - 0.0025, and therefore allows 1 percent.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HullSplit,
    ::testing::Values(
        SplitCase{"box through the middle",
                  [] {
                      // The section at y = 0 is 1 wide and 3 deep, hence the area 3.
                      return MakeBox({1, 2, 3});
                  },
                  {0, 0, 0},
                  {0, 1, 0},
                  3.0,
                  1e-6},
        SplitCase{"box on a slant",
                  [] {
                      // With -1 as area only ExpectGoodSplit judges the cut, by comparing the cut
                      // faces of A and B with each other.
                      return MakeBox({1, 2, 3});
                  },
                  {0.1f, 0.2f, -0.1f},
                  {1, 2, 0.5f},
                  -1,
                  0},
        SplitCase{"box through two edges",
                  [] {
                      // The plane x + y = 0 holds two opposite edges of the cube, so box corners
                      // lie exactly on the cut. The section is the face diagonal, sqrt(2), times
                      // the depth 1.
                      return MakeBox({1, 1, 1});
                  },
                  {0, 0, 0},
                  {1, 1, 0},
                  std::sqrt(2.0),
                  1e-6},
        SplitCase{"sphere through a ring of vertices",
                  [] { return MakeSphere(1.0f, 32, 16); },
                  {0, 0, 0},
                  {0, 1, 0},
                  16.0 * std::sin(2.0 * kPi / 32.0),
                  1e-5},
        SplitCase{"sphere off centre",
                  [] { return MakeSphere(1.0f, 32, 16); },
                  {0, 0.3f, 0},
                  {0.3f, 1, -0.2f},
                  -1,
                  0},
        SplitCase{"cylinder along its axis",
                  [] { return MakeCylinder(0.5f, 2.0f, 24); },
                  {0, 0, 0},
                  {1, 0, 0},
                  2.0,
                  1e-5},
        SplitCase{"capsule through the top ring",
                  [] { return MakeCapsule(0.5f, 3.0f, 24, 8); },
                  {0, 1, 0},
                  {0, 1, 0},
                  12.0 * 0.25 * std::sin(2.0 * kPi / 24.0),
                  1e-5},
        SplitCase{
            "cone on a slant", [] { return MakeCone(0.5f, 1.0f, 24); }, {0, 0.1f, 0}, {1, 0, 0.3f}, -1, 0},
        SplitCase{"L bar across: an L-shaped cut",
                  [] { return testing::MakeLBar(); },
                  {0, 0, 0},
                  {0, 0, 1},
                  3.0,
                  1e-6},
        SplitCase{"L bar through both arms",
                  [] { return testing::MakeLBar(); },
                  {0, 0.5f, 0},
                  {0, 1, 0},
                  6.0,
                  1e-6},
        SplitCase{
            "L bar through one arm", [] { return testing::MakeLBar(); }, {0, 1.5f, 0}, {0, -1, 0}, 3.0, 1e-6},
        // The plane holds the top of the L's foot: that face closes the foot, the cut fills only under the arm.
        SplitCase{"L bar along the top of its foot", [] { return testing::MakeLBar(); }, {0, 1, 0}, {0, 1, 0}, 3.0,
                  1e-6},
        SplitCase{"L bar along the top of its foot, upside down", [] { return testing::MakeLBar(); }, {0, 1, 0},
                  {0, -1, 0}, 3.0, 1e-6},
        SplitCase{"L bar across the corner",
                  [] { return testing::MakeLBar(); },
                  {1.2f, 1.2f, 0},
                  {1, 1, 0.2f},
                  -1,
                  0},
        SplitCase{"torus at its equator: a ring with a hole",
                  [] { return MakeTorus(1.0f, 0.25f, 64, 32); },
                  {0, 0, 0},
                  {0, 1, 0},
                  32.0 * std::sin(2.0 * kPi / 64.0) * (1.25 * 1.25 - 0.75 * 0.75),
                  1e-5},
        SplitCase{"torus through its axis: two discs",
                  [] { return MakeTorus(1.0f, 0.25f, 64, 32); },
                  {0, 0, 0},
                  {1, 0, 0},
                  2.0 * 16.0 * 0.0625 * std::sin(2.0 * kPi / 32.0),
                  1e-5},
        SplitCase{"torus with a ball in its hole: ring, hole and island",
                  [] { return testing::Combine(MakeTorus(1.0f, 0.25f, 96, 48), MakeSphere(0.4f, 64, 32)); },
                  {0, 0.05f, 0},
                  {0, 1, 0},
                  kPi * 4.0 * std::sqrt(0.06) + kPi*(0.16 - 0.0025),
                  0.01}));

// Part B takes the whole box when the plane lies above it with the normal up, part A when the
// normal is turned round. The vertex lists are compared exactly, order included, so a miss must
// not rebuild or move anything.
TEST(HullSplitMisses, APlaneThatMissesKeepsTheHullWhole) {
    const Hull hull = Hull::FromMesh(MakeBox());
    const SplitResult above = hull.Split({0, 5, 0}, {0, 1, 0});
    EXPECT_TRUE(above.a.IsEmpty());
    EXPECT_EQ(above.b.GetMesh().Vertices(), hull.GetMesh().Vertices());
    const SplitResult below = hull.Split({0, 5, 0}, {0, -1, 0});
    EXPECT_TRUE(below.b.IsEmpty());
    EXPECT_EQ(below.a.GetMesh().Vertices(), hull.GetMesh().Vertices());
    // A plane along a face: everything is on one side, the face on the plane included.
    const SplitResult face = hull.Split({0, 0.5f, 0}, {0, -1, 0});
    // The box lies wholly on the side the normal points to, and its top face at distance 0 must
    // not become a flat part B.
    EXPECT_TRUE(face.b.IsEmpty());
    EXPECT_FALSE(face.a.IsEmpty());
}

TEST(HullSplitMisses, APartTooThinToKeepIsDropped) {
    const Hull hull = Hull::FromMesh(MakeBox());
    // 1e-5 of the box beyond the plane: below the 1e-4 limit, so the box stays whole on the other side.
    const SplitResult r = hull.Split({0, 0.5f - 1e-5f, 0}, {0, 1, 0});
    EXPECT_TRUE(r.a.IsEmpty());
    ASSERT_FALSE(r.b.IsEmpty());
    // The tolerance tells keeping from trimming: a box that had lost the sliver would have volume
    // 0.99999, which is 1e-5 off and fails.
    EXPECT_NEAR(SignedVolume(r.b.GetMesh()), 1.0, 1e-6);
    // 1e-3 is kept.
    const SplitResult kept = hull.Split({0, 0.5f - 1e-3f, 0}, {0, 1, 0});
    EXPECT_FALSE(kept.a.IsEmpty());
    EXPECT_FALSE(kept.b.IsEmpty());
    // The kept slab is 1 by 1 by 1e-3, so its volume equals its thickness.
    EXPECT_NEAR(SignedVolume(kept.a.GetMesh()), 1e-3, 1e-6);
    // A stricter rule keeps thinner slivers.
    SplitOptions fine;
    // The same 1e-5 sliver that was dropped above is now ten times the limit.
    fine.thinness = 1e-6f;
    EXPECT_FALSE(hull.Split({0, 0.5f - 1e-5f, 0}, {0, 1, 0}, fine).a.IsEmpty());
}

// A zero normal gives no side to choose, and the rule is that the whole hull goes to part A. A
// default-made hull has nothing to split and gives two empty parts.
TEST(HullSplitMisses, NoDirectionOrNoHull) {
    const Hull hull = Hull::FromMesh(MakeBox());
    const SplitResult r = hull.Split({0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(r.a.IsEmpty());
    EXPECT_TRUE(r.b.IsEmpty());
    const SplitResult none = Hull().Split({0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(none.a.IsEmpty());
    EXPECT_TRUE(none.b.IsEmpty());
}

TEST(HullSplitOptions, WithoutFillTheCutStaysOpen) {
    const Hull hull = Hull::FromMesh(MakeSphere(1.0f, 24, 12));
    SplitOptions open;
    open.fillCut = false;
    const SplitResult r = hull.Split({0, 0.2f, 0}, {0, 1, 0}, open);
    ASSERT_FALSE(r.a.IsEmpty());
    // The cut sub-mesh still exists without a fill, only with no triangles in it, so the index
    // stays valid for open pieces.
    EXPECT_EQ(r.a.GetMesh().Triangles(hull.CutSubMesh()).size(), 0u);
    // The rim of the cut belongs to one triangle per edge on each piece, which is what counts as a
    // boundary edge.
    EXPECT_GT(AnalyzeTopology(r.a.GetMesh()).boundaryEdges, 0u);
    EXPECT_GT(AnalyzeTopology(r.b.GetMesh()).boundaryEdges, 0u);
}

TEST(HullSplitOptions, CutFacesGoToTheCutSubMesh) {
    Mesh mesh = MakeBox();
    const Hull fresh = Hull::FromMesh(mesh);
    // The box uses sub-mesh 0 alone, so the cut faces get the next index, and FromMesh adds that
    // sub-mesh before any cut is made.
    EXPECT_EQ(fresh.CutSubMesh(), 1);
    EXPECT_EQ(fresh.GetMesh().SubMeshCount(), 2);  // every piece has the same layout
    const SplitResult r = fresh.Split({0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(r.a.GetMesh().SubMeshCount(), 2);
    // The square cut face has 8 points (the side faces' diagonals cross the
    // plane mid-edge): 6 triangles, two of them flat along the collinear runs.
    EXPECT_EQ(r.a.GetMesh().Triangles(1).size() / 3, 6u);
    // The top face keeps its 2 triangles. On each of the 4 side faces the plane crosses both
    // triangles, leaving the tip of one (1 triangle) and the wide end of the other (a quad, 2
    // triangles) above it: 2 + 4 * 3 = 14.
    EXPECT_EQ(r.a.GetMesh().Triangles(0).size() / 3, 2u + 4u * 3u);
    // Split again: the piece's cut faces join the same sub-mesh.
    const SplitResult again = r.a.Split({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(again.a.GetMesh().SubMeshCount(), 2);
    EXPECT_EQ(again.a.CutSubMesh(), 1);

    // Naming an existing sub-mesh for the cut adds no new one: the 6 cut triangles join the 14
    // others in sub-mesh 0, 20 in all.
    const Hull own = Hull::FromMesh(mesh, 0);
    const SplitResult s = own.Split({0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(s.a.GetMesh().SubMeshCount(), 1);
    EXPECT_EQ(s.a.GetMesh().Triangles(0).size() / 3, 2u + 4u * 3u + 6u);
}

// Projects the cut face onto the hull's bounding box in x and z.
class TopDownMapper final : public CutFaceUvMapper {
public:
    // Mutable because MapCutFace is const, yet the test has to count its calls.
    mutable int calls = 0;
    void MapCutFace(std::span<const vec3> positions, const vec3& faceNormal, const Bounds& bounds,
                    std::span<vec2> uvs) const override {
        ++calls;
        EXPECT_EQ(positions.size(), uvs.size());
        // Either sign is right: the cut faces of the two pieces look in opposite directions along
        // y.
        EXPECT_NEAR(std::abs(faceNormal.y), 1.0f, 1e-6f);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // For a box from -1 to 1, x = 0.5 gives (0.5 + 1) / 2 = 0.75.
            uvs[i] = vec2((positions[i].x - bounds.min.x) / bounds.Size().x,
                          (positions[i].z - bounds.min.z) / bounds.Size().z);
        }
    }
};

TEST(HullSplitAttributes, CutVerticesInterpolateAndCutFacesUseTheMapper) {
    Mesh mesh = MakeBox({2, 2, 2});
    std::vector<Color> colors;
    // Red at the top corners (y = 1) and blue at the bottom ones (y = -1), so a colour on a side
    // face tells how far up a new vertex was placed.
    for (const vec3& v : mesh.Vertices()) colors.push_back(v.y > 0 ? Color(1, 0, 0) : Color(0, 0, 1));
    mesh.SetColors(colors);
    TopDownMapper mapper;
    SplitOptions options;
    options.uvMapper = &mapper;
    const Hull hull = Hull::FromMesh(mesh);
    const SplitResult r = hull.Split({0, 0.5f, 0}, {0, 1, 0}, options);
    // One call for the cut face of each piece.
    EXPECT_EQ(mapper.calls, 2);
    const Mesh a = r.a.GetMesh();
    ASSERT_EQ(a.Uv0().size(), a.VertexCount());
    ASSERT_EQ(a.Colors().size(), a.VertexCount());
    ASSERT_EQ(a.Tangents().size(), a.VertexCount());
    // Cut face and side faces have separate vertices at the same positions, with different normals
    // and UVs. Position cannot tell them apart, so the indices used by the cut sub-mesh do.
    std::set<std::uint32_t> face(a.Triangles(1).begin(), a.Triangles(1).end());
    for (std::size_t i = 0; i < a.VertexCount(); ++i) {
        const vec3 p = a.Vertices()[i];
        // Blending unit vectors can shorten them, so normals and tangents must come out at unit
        // length again and at right angles. The cast to vec3 leaves out the tangent's w.
        EXPECT_NEAR(glm::length(a.Normals()[i]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(vec3(a.Tangents()[i])), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(vec3(a.Tangents()[i]), a.Normals()[i]), 0.0f, 1e-5f);
        if (face.count(static_cast<std::uint32_t>(i))) {
            EXPECT_EQ(a.Normals()[i], vec3(0, -1, 0));
            EXPECT_NEAR(a.Uv0()[i].x, (p.x + 1.0f) / 2.0f, 1e-6f);
            EXPECT_NEAR(a.Uv0()[i].y, (p.z + 1.0f) / 2.0f, 1e-6f);
        } else if (p.y == 0.5f) {
            // On the side faces a quarter of the way down from the top.
            EXPECT_NEAR(a.Uv0()[i].y, 0.75f, 1e-6f);
        }
        // This holds for side and cut face vertices alike: the plane lies at (0.5 + 1) / 2 = 0.75
        // of the height.
        if (p.y == 0.5f) {
            // Colour three quarters of the way from blue to red.
            EXPECT_NEAR(a.Colors()[i].r, 0.75f, 1e-6f);
            EXPECT_NEAR(a.Colors()[i].b, 0.25f, 1e-6f);
        }
    }
}

TEST(HullSplitAgain, APieceSplitsLikeAnyHull) {
    const Mesh mesh = MakeTorus(1.0f, 0.3f, 48, 24);
    const Hull hull = Hull::FromMesh(mesh);
    const SplitResult first = hull.Split({0.2f, 0, 0}, {1, 0.1f, 0});
    ExpectGoodSplit(mesh, first, {0.2f, 0, 0}, {1, 0.1f, 0}, hull.CutSubMesh());
    const Mesh a = first.a.GetMesh();
    const SplitResult second = first.a.Split({0, 0.05f, 0}, {0, 1, 0.3f});
    // The first piece is now the whole that the volumes must add up to. It already has faces in
    // the cut sub-mesh, so the helper looks only at those in the second plane.
    ExpectGoodSplit(a, second, {0, 0.05f, 0}, {0, 1, 0.3f}, hull.CutSubMesh());
}

TEST(SplitByPlanes, PiecesComeInTheOrderAAABBABB) {
    const Hull hull = Hull::FromMesh(MakeBox({2, 2, 2}));
    const LocalPlane planes[] = {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}}};
    const std::vector<Hull> pieces = SplitByPlanes(hull, planes);
    ASSERT_EQ(pieces.size(), 4u);
    // The first plane decides the sign of x and the second that of z, with A (the positive side)
    // first each time. Each quarter is 1 wide in both, so its centre lies 0.5 from each plane.
    const vec3 expected[] = {{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}};
    double total = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Mesh m = pieces[i].GetMesh();
        const vec3 c = m.GetBounds().Center();
        EXPECT_NEAR(c.x, expected[i].x, 1e-6f) << "piece " << i;
        EXPECT_NEAR(c.z, expected[i].z, 1e-6f) << "piece " << i;
        EXPECT_TRUE(AnalyzeTopology(m).ClosedAndOriented()) << "piece " << i;
        total += SignedVolume(m);
    }
    EXPECT_NEAR(total, 8.0, 1e-5);
}

TEST(SplitByPlanes, MissingPlanesKeepOnePiece) {
    const Hull hull = Hull::FromMesh(MakeSphere());
    // The first plane leaves the sphere on its B side, the second on its A side, so both ways of
    // missing are covered.
    const LocalPlane planes[] = {{{0, 3, 0}, {0, 1, 0}}, {{0, 0, 4}, {0, 0, -1}}};
    const std::vector<Hull> pieces = SplitByPlanes(hull, planes);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].GetMesh().Vertices(), hull.GetMesh().Vertices());
    EXPECT_TRUE(SplitByPlanes(Hull(), planes).empty());
    // One plane that cuts and one that misses.
    const LocalPlane mixed[] = {{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 4}, {0, 0, 1}}};
    // The missing plane must add no empty hulls: two pieces, not four.
    EXPECT_EQ(SplitByPlanes(hull, mixed).size(), 2u);
}

TEST(HullSplitFuzz, RandomPlanesThroughAssortedSolids) {
    const std::vector<std::pair<const char*, Mesh>> solids = {
        {"box", MakeBox({1, 2, 3})},
        {"sphere", MakeSphere(1.0f, 20, 10)},
        {"capsule", MakeCapsule(0.4f, 2.0f, 16, 4)},
        {"torus", MakeTorus(1.0f, 0.35f, 24, 12)},
        {"L bar", testing::MakeLBar()},
        {"cone", MakeCone(0.5f, 1.5f, 12)},
    };
    // The fixed seed repeats the same run, so a failing plane can be found again by the solid and
    // index in the trace.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int splits = 0;
    for (const auto& [name, mesh] : solids) {
        const Hull hull = Hull::FromMesh(mesh);
        const Bounds b = mesh.GetBounds();
        for (int i = 0; i < 60; ++i) {
            const vec3 normal(unit(rng), unit(rng), unit(rng));
            // A very short vector is skipped, as it comes too close to having no direction.
            if (glm::length(normal) < 0.1f) continue;
            // Through a point well inside the bounds, so both parts are real.
            const vec3 point = b.Center() + 0.3f * b.Size() * vec3(unit(rng), unit(rng), unit(rng));
            const SplitResult r = hull.Split(point, normal);
            if (r.a.IsEmpty() || r.b.IsEmpty()) continue;  // the plane ran through a hole of the solid
            SCOPED_TRACE(std::string(name) + " plane " + std::to_string(i));
            ExpectGoodSplit(mesh, r, point, normal, hull.CutSubMesh());
            ++splits;
            // Stops at the first bad split; otherwise one fault could repeat its messages for
            // hundreds of planes.
            if (HasFailure()) return;
        }
    }
    // Of 6 * 60 = 360 tries more than 300 must reach the checks, so the skips above cannot quietly
    // empty the test.
    EXPECT_GT(splits, 300);
}

}  // namespace
}  // namespace wb
