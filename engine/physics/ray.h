#pragma once

#include "engine/core/math.h"

namespace wb {

// A half line: cameras make them, physics queries take them. The direction
// is kept unit length (a zero direction stays zero and hits nothing).
struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const vec3& o, const vec3& d) : origin(o), direction(Normalized(d)) {}

    vec3 GetPoint(float distance) const { return origin + direction * distance; }

    static vec3 Normalized(const vec3& d) {
        const float len = glm::length(d);
        return len > 0.0f ? d / len : vec3(0.0f);
    }
};

}  // namespace wb
