#include "engine/core/math.h"

#include <cmath>

namespace wb {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

quat QuatFromEuler(const vec3& degrees) {
    const vec3 r = glm::radians(degrees);
    const quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    const quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    const quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 EulerFromQuat(const quat& q) {
    // R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    const float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sx) < 0.9999995f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace wb
