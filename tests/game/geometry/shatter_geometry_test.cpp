/*
 * Checks the cutting of a hull by world-space planes, from plane conversion to the mass of the
 * pieces. Planes are first brought into the object's space, the hull is then divided plane by
 * plane, and each piece gets a share of the mass from its bounding box. The first tests call these
 * steps one at a time; the later ones go through SplitPieces, which runs them together. Most
 * expected numbers can be worked out by hand from simple boxes, and the last test cuts a turned
 * bar with texture coordinates.
 */
#include "game/geometry/shatter_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"
#include "game/geometry/bounds_uv_mapper.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {
namespace {

// Builds the matrix so that scale acts first, then rotation, then translation. The rotation and
// scale are stored again on their own and must describe the same transform as the matrix.
ShatterGeometry::Placement PlacementOf(const vec3& position, const quat& rotation, const vec3& scale) {
    ShatterGeometry::Placement p;
    p.localToWorld =
        glm::translate(mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(mat4(1.0f), scale);
    p.worldRotation = rotation;
    p.localScale = scale;
    return p;
}

TEST(ShatterGeometry, PlaneFromPointAndNormal) {
    // The normal (0, 2, 0) is brought to unit length, and the distance is minus the dot product of
    // normal and point: -(1 * 2) = -2. A point x lies on the plane when dot(normal, x) + distance
    // is 0.
    const ShatterPlane p = ShatterPlane::FromPointNormal({1, 2, 3}, {0, 2, 0});
    EXPECT_EQ(p.normal, vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
}

TEST(ShatterGeometry, LocalPlanesAreTheWorldPlanesSeenFromTheObject) {
    // Moved, turned and stretched unevenly: points of the local plane must
    // land on the world plane, which needs the normal scaled per axis.
    const auto placement = PlacementOf(
        {1, 2, 3}, glm::angleAxis(glm::radians(35.0f), glm::normalize(vec3(1, 2, 0.5f))), {2, 0.5f, 1.5f});
    const ShatterPlane planes[] = {ShatterPlane::FromPointNormal({2, 1, 3}, {1, 0.3f, -0.2f}),
                                   ShatterPlane::FromPointNormal({0, 0, 0}, {0, 0, 1})};
    std::vector<vec3> points, normals;
    ShatterGeometry::ConvertPlanesToLocalspace(planes, placement, points, normals);
    ASSERT_EQ(points.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::length(normals[i]), 1.0f, 1e-6f);
        // Two directions within the local plane give three points that are not on one line. The
        // point itself would pass even with a badly scaled normal; the two offset points would
        // not.
        const vec3 t1 = AnyPerpendicular(normals[i]), t2 = glm::cross(normals[i], t1);
        for (const vec3& local : {points[i], points[i] + t1, points[i] + 0.7f * t2 - 2.0f * t1}) {
            const vec3 world(placement.localToWorld * vec4(local, 1.0f));
            EXPECT_NEAR(glm::dot(planes[i].normal, world) + planes[i].distance, 0.0f, 1e-4f);
        }
        // And the side the normal points to is the same.
        const vec3 ahead(placement.localToWorld * vec4(points[i] + normals[i], 1.0f));
        // A flipped normal would pass the distance checks above but swap the front and back
        // pieces.
        EXPECT_GT(glm::dot(planes[i].normal, ahead) + planes[i].distance, 0.0f);
    }
}

TEST(ShatterGeometry, TwoPlanesGiveFourPiecesInOrder) {
    const Hull hull = Hull::FromMesh(MakeBox({2, 2, 2}));
    const auto placement = PlacementOf({10, 0, 0}, quat(1, 0, 0, 0), vec3(1.0f));
    // Both planes pass through the box's centre, which the placement puts at x = 10, so in local
    // space they cut through the origin.
    const ShatterPlane planes[] = {ShatterPlane::FromPointNormal({10, 0, 0}, {1, 0, 0}),
                                   ShatterPlane::FromPointNormal({10, 0, 0}, {0, 0, 1})};
    std::vector<vec3> points, normals;
    ShatterGeometry::ConvertPlanesToLocalspace(planes, placement, points, normals);
    std::vector<Hull> hulls;
    ShatterGeometry::CreateNewHulls(hull, nullptr, true, points, normals, hulls);
    ASSERT_EQ(hulls.size(), 4u);
    // The side a normal points to comes first, and the first plane is the outer order: +x is split
    // into +z and -z, then -x likewise.
    const float sx[] = {1, 1, -1, -1}, sz[] = {1, -1, 1, -1};
    for (std::size_t i = 0; i < 4; ++i) {
        const vec3 c = hulls[i].GetMesh().GetBounds().Center();
        EXPECT_EQ(c.x > 0, sx[i] > 0) << "piece " << i;
        EXPECT_EQ(c.z > 0, sz[i] > 0) << "piece " << i;
    }
}

TEST(ShatterGeometry, MassSharesFollowTheBoundingBoxesAndStayPositive) {
    // Each share is the weight over the sum: 3 / (3 + 1) = 0.75.
    const auto shares = ShatterGeometry::MassShares(std::vector<float>{3, 1});
    EXPECT_FLOAT_EQ(shares[0], 0.75f);
    EXPECT_FLOAT_EQ(shares[1], 0.25f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Weights that break a plain division: zero, all zero, NaN and negative. In the last pair the
    // ratio is 1e-60, which a float rounds to 0, yet the share must stay above zero.
    for (const std::vector<float>& weights :
         {std::vector<float>{2, 0}, std::vector<float>{0, 0, 0}, std::vector<float>{1, nan},
          std::vector<float>{-1, 4}, std::vector<float>{1e-30f, 1e30f}}) {
        const auto s = ShatterGeometry::MassShares(weights);
        double total = 0;
        for (float x : s) {
            EXPECT_GT(x, 0.0f);
            EXPECT_TRUE(std::isfinite(x));
            total += x;
        }
        EXPECT_NEAR(total, 1.0, 1e-6);
    }
    // With no weight to go by, the shares are equal.
    EXPECT_FLOAT_EQ(ShatterGeometry::MassShares(std::vector<float>{0, 0})[0], 0.5f);
    EXPECT_TRUE(ShatterGeometry::MassShares({}).empty());

    // The mass is source mass times share, 100 * 0.25 = 25, and it stays positive even when either
    // factor is zero or the source mass is NaN.
    EXPECT_FLOAT_EQ(ShatterGeometry::PieceMass(100.0f, 0.25f), 25.0f);
    EXPECT_GT(ShatterGeometry::PieceMass(0.0f, 0.5f), 0.0f);
    EXPECT_GT(ShatterGeometry::PieceMass(100.0f, 0.0f), 0.0f);
    EXPECT_GT(ShatterGeometry::PieceMass(nan, 0.5f), 0.0f);
}

TEST(ShatterGeometry, PiecesShareTheMassByBoundingBoxAndSplitAgain) {
    const Hull hull = Hull::FromMesh(MakeBox({4, 1, 1}));
    const auto placement = PlacementOf({0, 0, 0}, quat(1, 0, 0, 0), vec3(1.0f));
    // The box runs from x = -2 to 2, so a cut at x = 1 leaves lengths 1 and 3 with the same
    // cross-section: shares 1/4 and 3/4.
    const ShatterPlane cut[] = {ShatterPlane::FromPointNormal({1, 0, 0}, {1, 0, 0})};
    const auto pieces = ShatterGeometry::SplitPieces(hull, cut, placement, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].massShare, 0.25f, 1e-6f);  // x from 1 to 2: the side the normal points to
    EXPECT_NEAR(pieces[1].massShare, 0.75f, 1e-6f);
    const float sourceMass = 8.0f;
    EXPECT_NEAR(ShatterGeometry::PieceMass(sourceMass, pieces[0].massShare) +
                    ShatterGeometry::PieceMass(sourceMass, pieces[1].massShare),
                sourceMass, 1e-5f);

    // The bigger piece splits again; its pieces share its mass the same way.
    const float pieceMass = ShatterGeometry::PieceMass(sourceMass, pieces[1].massShare);
    // The bigger piece runs from x = -2 to 1 and weighs 8 * 0.75 = 6. The normal points to -x, so
    // the first piece is the one from -2 to -1.5, with share 0.5 / 3 = 1/6.
    const ShatterPlane again[] = {ShatterPlane::FromPointNormal({-1.5f, 0, 0}, {-1, 0, 0})};
    const auto sub = ShatterGeometry::SplitPieces(pieces[1].hull, again, placement, true, nullptr);
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_NEAR(sub[0].massShare, 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(ShatterGeometry::PieceMass(pieceMass, sub[0].massShare) +
                    ShatterGeometry::PieceMass(pieceMass, sub[1].massShare),
                6.0f, 1e-5f);
    // Cutting a hull that is itself a piece must again leave closed meshes, or a further split
    // would start from an open one.
    for (const auto& p : sub) EXPECT_TRUE(AnalyzeTopology(p.mesh).ClosedAndOriented());
}

TEST(ShatterGeometry, NothingToSplit) {
    const auto placement = PlacementOf({0, 0, 0}, quat(1, 0, 0, 0), vec3(1.0f));
    const ShatterPlane cut[] = {ShatterPlane::FromPointNormal({0, 0, 0}, {1, 0, 0})};
    // An empty hull or an empty list of planes gives no pieces at all, unlike a plane that misses,
    // which gives one.
    EXPECT_TRUE(ShatterGeometry::SplitPieces(Hull(), cut, placement, true, nullptr).empty());
    const Hull hull = Hull::FromMesh(MakeBox());
    EXPECT_TRUE(ShatterGeometry::SplitPieces(hull, {}, placement, true, nullptr).empty());
    // A plane that misses: one piece with all the mass.
    const ShatterPlane miss[] = {ShatterPlane::FromPointNormal({5, 0, 0}, {1, 0, 0})};
    const auto one = ShatterGeometry::SplitPieces(hull, miss, placement, true, nullptr);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].massShare, 1.0f);
    // A piece flat along one axis still gets mass.
    const ShatterPlane thin[] = {ShatterPlane::FromPointNormal({0, 0, 0}, {1, 0, 0})};
    Mesh flat;
    flat.SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The same triangle in both windings makes a closed sheet without z thickness. Its bounding
    // box has no volume, so the weights of both halves are zero.
    flat.SetTriangles({0, 1, 2, 0, 2, 1}, 0);
    const auto flatPieces =
        ShatterGeometry::SplitPieces(Hull::FromMesh(flat), thin, placement, true, nullptr);
    ASSERT_EQ(flatPieces.size(), 2u);
    for (const auto& p : flatPieces) EXPECT_GT(ShatterGeometry::PieceMass(100.0f, p.massShare), 0.0f);
}

TEST(ShatterGeometry, TurnedBarSplitsWithItsTextureContinuedOnTheCut) {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    Mesh mesh;
    bar.BuildMesh(mesh);
    // Cut faces join the bar's inner material (sub-mesh 0).
    const Hull hull = Hull::FromMesh(mesh, 0);
    const BoundsUvMapper mapper;
    const auto placement = PlacementOf({0, 0, 0}, quat(1, 0, 0, 0), vec3(1.0f));
    // The normal leans in y and z, so x varies over the cut face. With a normal along x alone, all
    // its vertices would share one u.
    const ShatterPlane cut[] = {ShatterPlane::FromPointNormal({0.2f, 0, 0}, {1, 0.2f, 0.1f})};
    const auto pieces = ShatterGeometry::SplitPieces(hull, cut, placement, true, &mapper);
    ASSERT_EQ(pieces.size(), 2u);
    double volume = 0.0;
    // Bounds of the whole bar, not of a piece: measuring both pieces against the same box is what
    // lets the texture run on across the cut.
    const Bounds bounds = mesh.GetBounds();
    for (const auto& p : pieces) {
        // The count stays at two because the cut faces go into sub-mesh 0 instead of a new one.
        EXPECT_EQ(p.mesh.SubMeshCount(), 2);
        EXPECT_TRUE(AnalyzeTopology(p.mesh).ClosedAndOriented());
        volume += SignedVolume(p.mesh);
        // The cut face's vertices come last; their texture coordinates are the bar's projection.
        const std::size_t n = p.mesh.VertexCount();
        // Samples the last eight vertices. The index is unsigned, so each piece needs at least
        // eight.
        for (std::size_t i = n - 8; i < n; ++i) {
            const vec2 expected = UtilMesh::UVMapPoint(p.mesh.Vertices()[i], bounds.min, bounds.Size());
            EXPECT_NEAR(p.mesh.Uv0()[i].x, expected.x, 1e-6f);
            EXPECT_NEAR(p.mesh.Uv0()[i].y, expected.y, 1e-6f);
        }
    }
    // The two pieces together fill the bar: nothing is lost or counted twice. The tolerance is
    // relative to the bar's volume.
    EXPECT_NEAR(volume, SignedVolume(mesh), 1e-5 * SignedVolume(mesh));
}

}  // namespace
}  // namespace wb
