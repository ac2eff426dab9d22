#include "engine/deform/bend_modifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/deform/fast_trig.h"
#include "engine/deform/point_blocks.h"
#include "engine/deform/vector_clones.h"

namespace wb {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct BendShape {
    float lo, hi;     // the bent stretch along the axis
    float centre;     // the fixed point
    float curvature;  // radians per unit along the axis
    float radius;     // 1 / curvature
    float dc, ds;     // cosine and sine of the direction
};

// The bend of one block of points: pa, pb and pw are the components that
// play towards, across and along the bend (before the direction turns pa
// and pb).
WB_VECTOR_CLONES void BendBlock(float* pa, float* pb, float* pw, std::size_t n, const BendShape& b,
                                bool turned) {
    const float lo = b.lo, hi = b.hi, centre = b.centre, curvature = b.curvature, radius = b.radius;
    const float dc = turned ? b.dc : 1.0f, ds = turned ? b.ds : 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = pa[i], c0 = pb[i], w = pw[i];
        const float u = turned ? a * dc + c0 * ds : a;
        const float v = turned ? c0 * dc - a * ds : c0;
        const float inside = std::min(std::max(w, lo), hi);
        const float beyond = w - inside;  // the rigid part past a limit
        // Half angles keep 1 - cos(phi) exact for gentle bends.
        float sh, ch;
        SinCos((inside - centre) * curvature * 0.5f, sh, ch);
        const float s = 2.0f * sh * ch, oneMinusC = 2.0f * sh * sh, c = 1.0f - oneMinusC;
        // Arc of radius (R - u) about the bend's centre line at u = R, then
        // straight on along the arc's tangent (sin phi, cos phi).
        const float bentU = radius * oneMinusC + u * c + beyond * s;
        pw[i] = centre + (radius - u) * s + beyond * c;
        pa[i] = turned ? bentU * dc - v * ds : bentU;
        pb[i] = turned ? bentU * ds + v * dc : v;
    }
}

}  // namespace

void BendModifier::Fields(FieldVisitor& v) {
    Modifier::Fields(v);
    v("angle", _angle);
    v("direction", _direction);
    v("axis", _axis);
    v("limited", _limited);
    v("lowerLimit", _lowerLimit);
    v("upperLimit", _upperLimit);
}

void BendModifier::Deform(std::span<vec3> points, std::span<const vec3>, const ModifierSpace& space) {
    const float theta = _angle * kDegToRad;
    if (points.empty() || !std::isfinite(theta) || std::abs(theta) < 1e-6f) return;
    const int along =
        static_cast<int>(_axis) >= 0 && static_cast<int>(_axis) <= 2 ? static_cast<int>(_axis) : 2;

    float lo, hi;
    if (_limited) {
        lo = std::min(_lowerLimit, _upperLimit);
        hi = std::max(_lowerLimit, _upperLimit);
    } else {
        lo = std::numeric_limits<float>::max();
        hi = std::numeric_limits<float>::lowest();
        for (const vec3& p : points) {
            const float w = space.ToLocal(p)[along];
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
    }
    const float length = hi - lo;
    if (!std::isfinite(length) || length <= 1e-6f) return;
    BendShape b;
    b.lo = lo;
    b.hi = hi;
    // The fixed point of the bend: the centre, or the nearer limit when the
    // centre lies outside them.
    b.centre = std::clamp(0.0f, lo, hi);
    b.curvature = theta / length;
    b.radius = 1.0f / b.curvature;
    b.dc = std::cos(_direction * kDegToRad);
    b.ds = std::sin(_direction * kDegToRad);
    // Most bends keep the direction at 0, which saves turning every point.
    const bool turned = b.ds != 0.0f || b.dc != 1.0f;
    // The components towards, across and along the bend for each axis.
    const int u = along == 0 ? 1 : along == 1 ? 2 : 0;
    const int v = along == 0 ? 2 : along == 1 ? 0 : 1;
    ForEachBlockInParallel(points, space, [&](float* x, float* y, float* z, std::size_t n) {
        float* const axes[3] = {x, y, z};
        BendBlock(axes[u], axes[v], axes[along], n, b, turned);
    });
}

}  // namespace wb
