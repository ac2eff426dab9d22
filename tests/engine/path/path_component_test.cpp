/*
 * Checks that a path component answers in world space after its object has been moved and turned,
 * and that the chosen end rule applies to positions beyond 1.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/path/path_component.h"

namespace wb {
namespace {

TEST(PathComponentTest, QueriesAreInWorldSpaceAndFollowTheObject) {
    World world;
    GameObject& o = world.CreateObject("path");
    PathComponent& path = o.AddComponent<PathComponent>();
    path.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    o.transform().SetPosition({0, 5, 0});
    o.transform().SetEulerAngles({0, 90, 0});  // local +x becomes world -z

    // Half of the 3 unit path is local x = 1.5, which the turn and the move take to (0, 5, -1.5).
    const vec3 mid = path.PointAt(0.5f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 5.0f, 1e-3f);
    EXPECT_NEAR(mid.z, -1.5f, 1e-3f);
    const vec3 dir = path.DirectionAt(0.5f);
    EXPECT_NEAR(dir.z, -1.0f, 1e-3f);
    EXPECT_NEAR(path.length(), 3.0f, 1e-3f);
    // World z = -0.75 is local x = 0.75, and 0.75 / 3 = 0.25.
    EXPECT_NEAR(path.ClosestPosition({7, 5, -0.75f}), 0.25f, 1e-3f);
    EXPECT_NEAR(path.ClosestPosition({0, 0, 9}), 0.0f, 1e-3f) << "beyond the start clamps to it";

    path.SetEndOfPath(EndOfPath::Stop);
    EXPECT_NEAR(path.PointAt(1.5f).z, -3.0f, 1e-3f);
    path.SetEndOfPath(EndOfPath::Loop);
    EXPECT_NEAR(path.PointAt(1.25f).z, -0.75f, 1e-3f);
}

}  // namespace
}  // namespace wb
