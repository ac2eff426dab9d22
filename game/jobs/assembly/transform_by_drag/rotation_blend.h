#pragma once

#include "engine/core/math.h"

namespace wb {

// The normalised blend of two rotations by t along the shorter arc: q and -q
// are one rotation, so b is flipped when the two lie in opposite halves
// (190 and -170 degrees would otherwise blend through a zero quaternion).
inline quat NormalisedBlend(const quat& a, quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    const quat mixed = a * (1.0f - t) + b * t;
    const float length = glm::length(mixed);
    return length > 1e-6f ? mixed / length : a;
}

}  // namespace wb
