#include "engine/deform/bulge_modifier.h"

#include <algorithm>
#include <cmath>

#include "engine/deform/point_blocks.h"
#include "engine/deform/vector_clones.h"

namespace wb {

namespace {

// 1 at the centre, 0 from the fall-off distance on, flat at both ends.
// reach is 1 / fall-off, or 0 for no fade (then t stays 0).
inline float Fade(float distance, float reach) {
    const float t = std::min(distance * reach, 1.0f);
    const float k = 1.0f - t * t;
    return k * k;
}

WB_VECTOR_CLONES void BulgeBlock(float* x, float* y, float* z, std::size_t n, const vec3& amount,
                                 const vec3& reach) {
    const float ax = amount.x, ay = amount.y, az = amount.z;
    const float rx = reach.x, ry = reach.y, rz = reach.z;
    for (std::size_t i = 0; i < n; ++i) {
        const float d2 = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
        // The centre itself has no direction to move in.
        const bool away = d2 > 1e-24f;
        const float d = std::sqrt(away ? d2 : 1.0f);
        const float toUnit = away ? 1.0f / d : 0.0f;
        x[i] += x[i] * toUnit * ax * Fade(d, rx);
        y[i] += y[i] * toUnit * ay * Fade(d, ry);
        z[i] += z[i] * toUnit * az * Fade(d, rz);
    }
}

}  // namespace

void BulgeModifier::Fields(FieldVisitor& v) {
    Modifier::Fields(v);
    v("amount", _amount);
    v("falloff", _falloff);
    v("linkFalloff", _linkFalloff);
}

void BulgeModifier::Deform(std::span<vec3> points, std::span<const vec3>, const ModifierSpace& space) {
    if (_amount == vec3(0.0f)) return;
    const vec3 f = effectiveFalloff();
    const vec3 reach(f.x > 0.0f ? 1.0f / f.x : 0.0f, f.y > 0.0f ? 1.0f / f.y : 0.0f,
                     f.z > 0.0f ? 1.0f / f.z : 0.0f);
    ForEachBlockInParallel(points, space, [&](float* x, float* y, float* z, std::size_t n) {
        BulgeBlock(x, y, z, n, _amount, reach);
    });
}

}  // namespace wb
