#include "engine/camera/orbit_rig.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace wb {
namespace {

void ExpectNear(const vec3& actual, const vec3& expected, float tolerance, const char* what = "") {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

vec3 Forward(const CameraPose& pose) {
    return pose.rotation * vec3(0, 0, 1);
}
vec3 Up(const CameraPose& pose) {
    return pose.rotation * vec3(0, 1, 0);
}

FreeLookRig Rig(float x, float y, float curvature = 1) {
    FreeLookRig rig;  // orbits: bottom (1, 22), middle (6, 38), top (12, 22)
    rig.xAxis = x;
    rig.yAxis = y;
    rig.splineCurvature = curvature;
    return rig;
}

TEST(OrbitRig, BlendsTheOrbitsAlongTheSpline) {
    struct Case {
        float y, curvature;
        float height, radius;
    };
    // Orbits as points (radius, height): B (22, 1), M (38, 6), T (22, 12); tangents
    // B: M - B = (16, 5), M: (T - B) / 2 = (0, 5.5), T: T - M = (-16, 6), each
    // mixed with its segment's chord by 1 - curvature. Halfway along a segment
    // the Hermite weights are 0.5, 0.125, 0.5, -0.125.
    const Case cases[] = {
        {0, 1, 1, 22},           {0.5f, 1, 6, 38},
        {1, 1, 12, 22},          {0.25f, 1, 3.4375f, 32},  // 0.5 B + 0.125 (16, 5) + 0.5 M - 0.125 (0, 5.5)
        {0.75f, 1, 8.9375f, 32},                           // 0.5 M + 0.125 (0, 5.5) + 0.5 T - 0.125 (-16, 6)
        {0.25f, 0, 3.5f, 30},                              // straight lines
        {0.75f, 0, 9, 30},       {0.75f, 0.5f, 8.96875f, 31},  // middle tangent (-8, 5.75)
        {-1, 1, 1, 22},                                        // clamped
        {3, 1, 12, 22},          {std::numeric_limits<float>::quiet_NaN(), 1, 6, 38},
    };
    for (const Case& c : cases) {
        const Orbit o = BlendOrbits(Rig(0, c.y, c.curvature));
        EXPECT_NEAR(o.height, c.height, 1e-5) << "y " << c.y << " curvature " << c.curvature;
        EXPECT_NEAR(o.radius, c.radius, 1e-5) << "y " << c.y << " curvature " << c.curvature;
    }
}

TEST(OrbitRig, EvenlySpacedOrbitsBlendInAStraightLine) {
    FreeLookRig rig;
    rig.bottom = {0, 10};
    rig.middle = {5, 12};
    rig.top = {10, 14};
    for (float y : {0.1f, 0.3f, 0.6f, 0.9f}) {
        rig.yAxis = y;
        const Orbit o = BlendOrbits(rig);
        EXPECT_NEAR(o.height, 10 * y, 1e-5);
        EXPECT_NEAR(o.radius, 10 + 4 * y, 1e-5);
    }
}

TEST(OrbitRig, PosesForKnownAxes) {
    struct Case {
        float x, y;
        vec3 position;
    };
    const vec3 target{1, 2, 3};
    const Case cases[] = {
        {0, 1, {1, 14, -19}},     // top orbit, behind the target
        {0, 0, {1, 3, -19}},      // bottom orbit
        {90, 0.5f, {-37, 8, 3}},  // middle orbit, a quarter turn round
        {180, 0.5f, {1, 8, 41}},  {-90, 0.5f, {39, 8, 3}},
        {450, 0.5f, {-37, 8, 3}},  // whole turns change nothing
    };
    for (const Case& c : cases) {
        const CameraPose pose = EvaluateFreeLook(Rig(c.x, c.y), target, kIdentityQuat);
        ExpectNear(pose.position, c.position, 1e-4f, "position");
        ExpectNear(Forward(pose), glm::normalize(target - c.position), 1e-5f, "looks at the target");
        EXPECT_NEAR(glm::dot(pose.rotation * vec3(1, 0, 0), vec3(0, 1, 0)), 0, 1e-5) << "no roll";
        EXPECT_GT(Up(pose).y, 0);
        // The camera's heading is the X axis value.
        const float heading = glm::degrees(std::atan2(Forward(pose).x, Forward(pose).z));
        EXPECT_NEAR(std::remainder(heading - c.x, 360.0f), 0, 1e-3) << c.x;
    }
}

TEST(OrbitRig, TheLookAtNodeRotationTurnsTheOrbits) {
    const vec3 target{0, 1, 0};
    // Turning the node a quarter about y is the same as a quarter turn of X.
    const quat yaw = glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0));
    const CameraPose turned = EvaluateFreeLook(Rig(0, 0.5f), target, yaw);
    const CameraPose orbited = EvaluateFreeLook(Rig(90, 0.5f), target, kIdentityQuat);
    ExpectNear(turned.position, orbited.position, 1e-4f, "position");
    ExpectNear(Forward(turned), Forward(orbited), 1e-5f, "forward");

    // Rolling the node a quarter about z lays the orbits on their side: the
    // height now runs along -x and the camera's up follows the node's.
    const quat roll = glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1));
    const CameraPose rolled = EvaluateFreeLook(Rig(0, 1), target, roll);
    ExpectNear(rolled.position, target + vec3(-12, 0, -22), 1e-4f, "position");
    ExpectNear(Forward(rolled), glm::normalize(vec3(12, 0, 22)), 1e-5f, "forward");
    EXPECT_GT(glm::dot(Up(rolled), vec3(-1, 0, 0)), 0.8f);
}

TEST(OrbitRig, DegenerateOrbitsGiveAFinitePose) {
    FreeLookRig above;
    above.xAxis = 30;
    above.top = above.middle = above.bottom = {5, 0};  // straight above the target
    const CameraPose pose = EvaluateFreeLook(above, vec3(0), kIdentityQuat);
    ExpectNear(pose.position, {0, 5, 0}, 1e-5f, "position");
    ExpectNear(Forward(pose), {0, -1, 0}, 1e-5f, "looks down");
    const vec3 heading{std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))};
    ExpectNear(Up(pose), heading, 1e-5f, "top towards the heading");

    FreeLookRig onTarget = above;
    onTarget.top = onTarget.middle = onTarget.bottom = {0, 0};
    const CameraPose at = EvaluateFreeLook(onTarget, {1, 1, 1}, kIdentityQuat);
    ExpectNear(at.position, {1, 1, 1}, 0, "position");
    ExpectNear(Forward(at), heading, 1e-5f, "looks along the heading");
}

TEST(OrbitRig, LookRotationFollowsTheTransformConvention) {
    const quat q = LookRotation({0, 0, 5}, {0, 1, 0});
    ExpectNear(q * vec3(1, 0, 0), {1, 0, 0}, 1e-6f);
    ExpectNear(q * vec3(0, 1, 0), {0, 1, 0}, 1e-6f);
    const quat side = LookRotation({3, 0, 0}, {0, 1, 0});
    ExpectNear(side * vec3(0, 0, 1), {1, 0, 0}, 1e-6f);
    ExpectNear(side * vec3(1, 0, 0), {0, 0, -1}, 1e-6f);
    EXPECT_EQ(LookRotation(vec3(0), {0, 1, 0}), kIdentityQuat);
}

}  // namespace
}  // namespace wb
