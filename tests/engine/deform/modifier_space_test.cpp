/*
 * Checks the space modifiers work in, which ModifierSpace::Make builds from an offset and a gizmo
 * position, rotation and scale. A parameterised test compares ToLocal with known points and
 * returns through ToMesh. The other tests go through real modifiers: a bend with a moved centre, a
 * bulge whose gizmo has no inverse, and a bulge given lists of different lengths.
 */
#include "engine/deform/modifier.h"

#include <gtest/gtest.h>

#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

struct SpaceCase {
    const char* name;
    vec3 offset, position, rotation, scale;
    vec3 meshPoint, localPoint;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const SpaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ModifierSpaces : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ModifierSpaces, MapMeshPointsIntoTheGizmoAndBack) {
    const SpaceCase& c = GetParam();
    const ModifierSpace s = ModifierSpace::Make(c.offset, c.position, c.rotation, c.scale);
    ASSERT_TRUE(s.valid);
    const vec3 local = s.ToLocal(c.meshPoint);
    EXPECT_NEAR(glm::length(local - c.localPoint), 0.0f, 1e-5f)
        << local.x << ", " << local.y << ", " << local.z;
    EXPECT_NEAR(glm::length(s.ToMesh(local) - c.meshPoint), 0.0f, 1e-5f);
}

// The last case pins the order of the steps: (2, 2, 3) less the position is (2, 2, 0), undoing the
// turn gives (0, 2, 2), halving gives (0, 1, 1), and taking off the offset gives (0, 0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierSpaces,
    ::testing::Values(
        SpaceCase{"identity", {}, {}, {}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        SpaceCase{"offset_moves_the_centre", {0, 0, 1}, {}, {}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}},
        SpaceCase{"gizmo_position", {}, {2, 0, 0}, {}, {1, 1, 1}, {2, 1, 0}, {0, 1, 0}},
        SpaceCase{"gizmo_rotation", {}, {}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}},
        SpaceCase{"gizmo_scale", {}, {}, {}, {2, 1, 0.5f}, {2, 1, 1}, {1, 1, 2}},
        SpaceCase{"all_together", {0, 1, 0}, {0, 0, 3}, {0, 90, 0}, {2, 2, 2}, {2, 2, 3}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModifierSpace, AnOffsetMovesTheFixedPointOfABend) {
    // A bar from z = -1 to 1 with the bend centre moved to its lower end
    // bends like a bar standing on the centre.
    Mesh strip = MakeStrip(2.0f, 32);
    std::vector<vec3> lowered = strip.Vertices();
    for (vec3& p : lowered) p.z -= 1.0f;
    BendModifier bend;
    bend.SetAngle(90.0f);
    bend.SetOffset({0, 0, -1});
    std::vector<vec3> points = lowered;
    bend.Apply(points, lowered);
    EXPECT_NEAR(glm::length(points[StripVertex(0, 1)] - vec3(0, 0, -1)), 0.0f, 1e-6f);
    // The bar keeps its length of 2 as a quarter circle, so the radius is about 1.273 and the top
    // ends near (1.273, 0, 0.273).
    const float radius = 2.0f / (kPi / 2.0f);
    EXPECT_NEAR(glm::length(points[StripVertex(32, 1)] - vec3(radius, 0, radius - 1.0f)), 0.0f, 1e-4f);
}

TEST(ModifierSpace, AGizmoThatCannotBeInvertedLeavesThePointsAlone) {
    const std::vector<vec3> base = MakeStrip(1.0f, 8).Vertices();
    for (const vec3& scale : {vec3(0, 1, 1), vec3(1, std::nanf(""), 1)}) {
        BulgeModifier bulge;
        bulge.SetAmount({1, 1, 1});
        bulge.SetGizmoScale(scale);
        EXPECT_FALSE(bulge.space().valid);
        std::vector<vec3> points = base;
        bulge.Apply(points, base);
        EXPECT_EQ(points, base);
    }
}

TEST(ModifierSpace, MismatchedCountsAreRefused) {
    BulgeModifier bulge;
    bulge.SetAmount({1, 1, 1});
    std::vector<vec3> points{{1, 0, 0}, {0, 1, 0}};
    const std::vector<vec3> base{{1, 0, 0}};
    bulge.Apply(points, base);
    // The unchanged first point shows that nothing is applied, not even at the index both lists
    // share.
    EXPECT_EQ(points[0], vec3(1, 0, 0));
}

}  // namespace
}  // namespace wb::test
