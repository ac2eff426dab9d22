#pragma once

// One place for the GLM configuration every module shares.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace wb {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Quaternion from Euler angles in degrees, applied about z, then x, then y.
quat QuatFromEuler(const vec3& degrees);
// Euler angles in degrees, each in [0, 360), that QuatFromEuler maps back to q.
vec3 EulerFromQuat(const quat& q);

inline constexpr quat kIdentityQuat{1, 0, 0, 0};  // glm order: w, x, y, z

// No NaN or infinity in any component.
inline bool IsFinite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace wb
