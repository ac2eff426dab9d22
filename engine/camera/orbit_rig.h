#pragma once

#include "engine/core/math.h"

namespace wb {

// One orbit of the free-look rig: a circle of the given radius, height above
// the look-at point, around the look-at node's up axis.
struct Orbit {
    float height = 0;
    float radius = 0;

    template <class V>
    void Fields(V& v) {
        v("height", height);
        v("radius", radius);
    }

    friend bool operator==(const Orbit&, const Orbit&) = default;
};

// The values the game writes into the free-look camera.
struct FreeLookRig {
    // Degrees about the look-at node's up axis. 0 puts the camera on the
    // node's -z side looking along its +z; the camera's heading turns with the
    // value as a positive turn about +y does (+z towards +x).
    float xAxis = 0;
    // 0 on the bottom orbit, 0.5 on the middle, 1 on the top; clamped.
    float yAxis = 0.5f;
    Orbit top{12, 22};
    Orbit middle{6, 38};
    Orbit bottom{1, 22};
    // How the orbits blend between them, from 0 (straight lines from orbit to
    // orbit) to 1 (a uniform Catmull-Rom spline through the three orbits, ends
    // extended straight); clamped.
    float splineCurvature = 1;

    template <class V>
    void Fields(V& v) {
        v("xAxis", xAxis);
        v("yAxis", yAxis);
        v("top", top);
        v("middle", middle);
        v("bottom", bottom);
        v("splineCurvature", splineCurvature);
    }

    friend bool operator==(const FreeLookRig&, const FreeLookRig&) = default;
};

struct CameraPose {
    vec3 position{0, 0, 0};
    quat rotation{1, 0, 0, 0};
};

// The height and radius at the rig's Y axis value, on the spline through
// bottom (Y 0), middle (Y 0.5) and top (Y 1) taken as points (radius, height).
// A NaN Y counts as 0.5.
Orbit BlendOrbits(const FreeLookRig& rig);

// The camera's pose: on the blended orbit at the X axis angle, in the frame of
// the look-at node (its position and rotation), looking at the look-at point
// with its up towards the node's up. A camera on the look-at point looks along
// its heading; one straight above or below keeps its top towards the heading.
CameraPose EvaluateFreeLook(const FreeLookRig& rig, const vec3& lookAtPosition, const quat& lookAtRotation);

// The rotation whose +z is forward and whose +y leans towards up (the
// convention of Transform::LookAt); identity for a zero forward. When forward
// and up are parallel, fallbackUp takes the place of up.
quat LookRotation(const vec3& forward, const vec3& up, const vec3& fallbackUp = vec3(0, 0, 1));

}  // namespace wb
