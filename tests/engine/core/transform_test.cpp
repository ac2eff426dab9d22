/*
 * Checks the Euler conversions and how transforms combine along a hierarchy. Rotations are
 * compared by what they do to a vector, since a quaternion and its negative are the same rotation.
 * The placement tests need no Tick, because a write to a transform shows in the next read,
 * children included.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace wb::test {
namespace {

void ExpectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, AppliedAboutZThenXThenYAndReadBackInZeroTo360) {
    // z = 90 turns +x to +y; x = 90 then turns +y to +z; y = 90 then turns +z to +x.
    ExpectNear(QuatFromEuler({90, 90, 90}) * vec3(1, 0, 0), vec3(1, 0, 0));
    // Turning one axis at a time pins the sign of each turn, which the combined case above could
    // hide if two errors cancelled out.
    ExpectNear(QuatFromEuler({0, 90, 0}) * vec3(0, 0, 1), vec3(1, 0, 0));
    ExpectNear(QuatFromEuler({90, 0, 0}) * vec3(0, 0, 1), vec3(0, -1, 0));

    struct Case {
        vec3 in, out;
    };
    // Angles outside the range come back wrapped: -10 as 350 and 370 as 10. Each x lies between
    // -90 and 90, because a steeper pitch can also be written as another set of three angles.
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                          Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 135, 270}, {45, 135, 270}},
                          Case{{0, 0, 0}, {0, 0, 0}}}) {
        const vec3 back = EulerFromQuat(QuatFromEuler(c.in));
        ExpectNear(back, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Gimbal lock still gives a rotation that maps back to the same one.
    const quat q = QuatFromEuler({90, 30, 40});
    // At x = 90 the y and z turns act about the same line, so many angle pairs give one rotation.
    // Only the rotation is compared, not the angles.
    const quat r = QuatFromEuler(EulerFromQuat(q));
    ExpectNear(r * vec3(1, 2, 3), q * vec3(1, 2, 3), 1e-3f);
}

TEST(TransformTest, WorldPlacementFollowsParents) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("child", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by (1, 0, 0).
    ExpectNear(child.transform().position(), {3, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    // Takes a world position, so the parent's move, turn and scale have to be undone to find the
    // local one.
    child.transform().SetPosition({1, 5, 0});
    ExpectNear(child.transform().position(), {1, 5, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    World world;
    GameObject& a = world.CreateObject("a");
    a.transform().SetLocalPosition({0, 2, 0});
    a.transform().SetLocalEulerAngles({0, 0, 45});
    a.transform().SetLocalScale({3, 3, 3});
    GameObject& b = world.CreateObject("b");
    b.transform().SetLocalPosition({5, 0, 0});
    b.transform().SetLocalEulerAngles({10, 20, 30});

    const vec3 pos = b.transform().position();
    const quat rot = b.transform().rotation();
    // Keeping the world pose means new local values under the parent: its scale of 3 needs a local
    // scale of 1/3 for the world scale to stay 1.
    b.SetParent(&a);
    ExpectNear(b.transform().position(), pos);
    ExpectNear(b.transform().rotation() * vec3(1, 2, 3), rot * vec3(1, 2, 3));
    ExpectNear(b.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(b.parent(), &a);

    const vec3 local = b.transform().localPosition();
    // With false the local values are kept instead, so the old local position becomes the world
    // position once there is no parent.
    b.SetParent(nullptr, false);
    ExpectNear(b.transform().position(), local);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderADescendantIsRefused) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b", &a);
    // Would close a loop in which a and b are each other's parent and neither is a root. The call
    // leaves both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace wb::test
