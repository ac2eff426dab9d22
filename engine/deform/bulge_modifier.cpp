#include "engine/deform/bulge_modifier.h"

#include <cmath>

namespace wb {

namespace {

// 1 at the centre, 0 from the fall-off distance on, flat at both ends.
// reach is 1 / fall-off, or 0 for no fade.
float Fade(float distance, float reach) {
    if (reach == 0.0f) return 1.0f;
    const float t = distance * reach;
    if (t >= 1.0f) return 0.0f;
    const float k = 1.0f - t * t;
    return k * k;
}

}  // namespace

void BulgeModifier::Fields(FieldVisitor& v) {
    Modifier::Fields(v);
    v("amount", _amount);
    v("falloff", _falloff);
    v("linkFalloff", _linkFalloff);
}

void BulgeModifier::Deform(std::span<vec3> points, std::span<const vec3>, const ModifierSpace&) {
    if (_amount == vec3(0.0f)) return;
    const vec3 f = effectiveFalloff();
    const vec3 reach(f.x > 0.0f ? 1.0f / f.x : 0.0f, f.y > 0.0f ? 1.0f / f.y : 0.0f,
                     f.z > 0.0f ? 1.0f / f.z : 0.0f);
    for (vec3& p : points) {
        const float d2 = glm::dot(p, p);
        // The centre itself has no direction to move in.
        if (!(d2 > 1e-24f)) continue;
        const float d = std::sqrt(d2);
        const vec3 dir = p / d;
        p += dir * _amount * vec3(Fade(d, reach.x), Fade(d, reach.y), Fade(d, reach.z));
    }
}

}  // namespace wb
