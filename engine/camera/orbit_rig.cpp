/*
 * Turns a rig's two axes into a camera pose. BlendOrbits maps the Y axis to a radius and height,
 * EvaluateFreeLook swings that offset around the target by the X axis, and LookRotation aims the
 * camera back at the target. No state is kept between calls.
 */
#include "engine/camera/orbit_rig.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

vec2 AsPoint(const Orbit& o) {
    return {o.radius, o.height};
}

// Runs from p0 at u = 0 to p1 at u = 1; m0 and m1 are the slopes there per unit of u.
vec2 Hermite(const vec2& p0, const vec2& m0, const vec2& p1, const vec2& m1, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

}  // namespace

Orbit BlendOrbits(const FreeLookRig& rig) {
    const float y = std::isnan(rig.yAxis) ? 0.5f : std::clamp(rig.yAxis, 0.0f, 1.0f);
    const float k = std::isnan(rig.splineCurvature) ? 1.0f : std::clamp(rig.splineCurvature, 0.0f, 1.0f);
    const vec2 bottom = AsPoint(rig.bottom), middle = AsPoint(rig.middle), top = AsPoint(rig.top);
    // Catmull-Rom tangents per half of the Y range, the ends mirrored through
    // their neighbour; blending each with its chord straightens the spline.
    const vec2 lower = middle - bottom, upper = top - middle;
    // Both halves share this tangent at full curvature, so the path has no kink at the middle
    // orbit. With the default orbits, y = 0.25 gives u = 0.5, radius 32 and height 3.4375; at
    // curvature 0 it gives 30 and 3.5.
    const vec2 atMiddle = (top - bottom) / 2.0f;
    vec2 p;
    if (y <= 0.5f) {
        p = Hermite(bottom, lower, middle, glm::mix(lower, atMiddle, k), y * 2);
    } else {
        p = Hermite(middle, glm::mix(upper, atMiddle, k), top, upper, y * 2 - 1);
    }
    return {p.y, p.x};
}

quat LookRotation(const vec3& forward, const vec3& up, const vec3& fallbackUp) {
    const float len = glm::length(forward);
    // Written as a negated test so that a NaN length also returns identity.
    if (!(len > 1e-7f)) return kIdentityQuat;
    const vec3 f = forward / len;
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(fallbackUp, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

CameraPose EvaluateFreeLook(const FreeLookRig& rig, const vec3& lookAtPosition, const quat& lookAtRotation) {
    const Orbit orbit = BlendOrbits(rig);
    const float x = std::isfinite(rig.xAxis) ? rig.xAxis : 0.0f;
    // The turn is on the right, so it is about the node's own up axis, even when the node is
    // tilted.
    const quat frame = glm::normalize(lookAtRotation) * glm::angleAxis(glm::radians(x), vec3(0, 1, 0));
    CameraPose pose;
    pose.position = lookAtPosition + frame * vec3(0, orbit.height, -orbit.radius);
    const vec3 toTarget = lookAtPosition - pose.position;
    if (glm::length(toTarget) <= 1e-6f) {
        pose.rotation = frame;
        return pose;
    }
    pose.rotation = LookRotation(toTarget, frame * vec3(0, 1, 0), frame * vec3(0, 0, 1));
    return pose;
}

}  // namespace wb
