// Convex colliders of detailed meshes: a bounded hull that still rests
// where the mesh does, weighed as the mesh itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/internal/hull_points.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/physics/physics_fixture.h"

namespace wb::test {
namespace {

using physics_detail::kMaxHullPoints;
using physics_detail::ReduceHullPoints;

struct ReduceCase {
    const char* name;
    Mesh mesh;
};

std::vector<ReduceCase> ReduceCases() {
    return {{"box", MakeBox(vec3(1.0f, 2.0f, 3.0f))},
            {"dense sphere", MakeSphere(0.5f, 96, 64)},
            {"dense torus", MakeTorus(1.0f, 0.3f, 100, 50)},
            {"long cylinder far from its origin", [] {
                 Mesh m = MakeCylinder(0.1f, 4.0f, 300);
                 std::vector<vec3> moved = m.Vertices();
                 for (vec3& p : moved) p += vec3(50.0f, -20.0f, 7.0f);
                 m.SetVertices(moved);
                 return m;
             }()}};
}

TEST(ReduceHullPoints, KeepsBoundedOutermostPointsOfTheMesh) {
    for (const ReduceCase& c : ReduceCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<vec3>& all = c.mesh.Vertices();
        const std::vector<vec3> kept = ReduceHullPoints(all);
        EXPECT_LE(kept.size(), kMaxHullPoints);
        EXPECT_GE(kept.size(), std::min<std::size_t>(all.size(), 8));
        vec3 lo = kept[0], hi = kept[0];
        for (const vec3& p : kept) {
            EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The axes come first, so the bounds stay the mesh's own.
        ExpectNear(lo, c.mesh.GetBounds().min, 1e-6f);
        ExpectNear(hi, c.mesh.GetBounds().max, 1e-6f);
    }
}

TEST(ReduceHullPoints, FewPointsComeBackAsTheyAre) {
    const std::vector<vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(ReduceHullPoints(points), points);
    EXPECT_TRUE(ReduceHullPoints({}).empty());
}

class ConvexColliderTest : public PhysicsTest {
protected:
    Rigidbody& ConvexBody(const Mesh& mesh, const vec3& position) {
        GameObject& piece = Object("Piece", position);
        MeshCollider& m = piece.AddComponent<MeshCollider>();
        m.SetSharedMesh(std::make_shared<Mesh>(mesh));
        m.SetConvex(true);
        return Body(piece, 1);
    }
};

// The hull is shrunk by Bullet's rounding margin, so a standing cylinder of
// many points rests on its base, not a margin above it.
TEST_F(ConvexColliderTest, DenseCylinderRestsOnItsBase) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    Rigidbody& r = ConvexBody(MakeCylinder(0.5f, 1.0f, 400), {0, 2, 0});
    Frames(256);
    EXPECT_NEAR(r.transform().position().y, 1.0f, 0.004f);
}

// Two boxes in one closed mesh, 1 and 8 cubic units: the centre of mass is
// the mesh's own (15/9 along x), not the middle of the hull around them.
TEST_F(ConvexColliderTest, CentreOfMassIsTheClosedMeshs) {
    const Mesh small = MakeBox(vec3(1.0f));
    const Mesh large = MakeBox(vec3(2.0f));
    std::vector<vec3> points;
    for (const vec3& p : small.Vertices()) points.push_back(p + vec3(-1.0f, 0.0f, 0.0f));
    for (const vec3& p : large.Vertices()) points.push_back(p + vec3(2.0f, 0.0f, 0.0f));
    std::vector<std::uint32_t> tris = small.AllTriangles();
    for (std::uint32_t i : large.AllTriangles())
        tris.push_back(i + static_cast<std::uint32_t>(small.VertexCount()));
    Mesh both;
    both.SetVertices(points);
    both.SetTriangles(tris, 0);
    Rigidbody& r = ConvexBody(both, {0, 0, 0});
    r.SetUseGravity(false);
    Frames(1);
    ExpectNear(r.centerOfMass(), {15.0f / 9.0f, 0.0f, 0.0f}, 1e-4f);
}

// An open surface has no volume of its own: a box without its lid is
// weighed as its hull, the whole box, centred in the middle.
TEST_F(ConvexColliderTest, OpenSurfaceIsWeighedAsItsHull) {
    Mesh open = MakeBox(vec3(1.0f, 2.0f, 1.0f));
    std::vector<std::uint32_t> kept;
    const std::vector<std::uint32_t> all = open.AllTriangles();
    for (std::size_t t = 0; t + 2 < all.size(); t += 3) {
        const auto& v = open.Vertices();
        const bool lid = v[all[t]].y > 0.0f && v[all[t + 1]].y > 0.0f && v[all[t + 2]].y > 0.0f;
        if (!lid) kept.insert(kept.end(), {all[t], all[t + 1], all[t + 2]});
    }
    ASSERT_EQ(kept.size() + 6, all.size());
    open.SetTriangles(kept, 0);
    Rigidbody& r = ConvexBody(open, {0, 0, 0});
    r.SetUseGravity(false);
    Frames(1);
    ExpectNear(r.centerOfMass(), {0.0f, 0.0f, 0.0f}, 1e-4f);
}

}  // namespace
}  // namespace wb::test
