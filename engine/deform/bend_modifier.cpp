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

// The bend of one block of points; U, V and W pick the components that
// play towards, across and along the bend (before the direction turns U
// and V). Fixed at compile time, so the loop runs several points at once.
template <int U, int V, int W, bool Turned>
[[gnu::always_inline]] inline void BendKernel(float* x, float* y, float* z, std::size_t n,
                                              const BendShape& b) {
    float* const axes[3] = {x, y, z};
    float* const pa = axes[U];
    float* const pb = axes[V];
    float* const pw = axes[W];
    const float lo = b.lo, hi = b.hi, centre = b.centre, curvature = b.curvature, radius = b.radius;
    const float dc = b.dc, ds = b.ds;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = pa[i], c0 = pb[i], w = pw[i];
        const float u = Turned ? a * dc + c0 * ds : a;
        const float v = Turned ? c0 * dc - a * ds : c0;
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
        pa[i] = Turned ? bentU * dc - v * ds : bentU;
        pb[i] = Turned ? bentU * ds + v * dc : v;
    }
}

WB_VECTOR_CLONES void BendBlock(float* x, float* y, float* z, std::size_t n, const BendShape& b, int along,
                                bool turned) {
    switch (along * 2 + (turned ? 1 : 0)) {
        case 0:
            BendKernel<1, 2, 0, false>(x, y, z, n, b);
            break;
        case 1:
            BendKernel<1, 2, 0, true>(x, y, z, n, b);
            break;
        case 2:
            BendKernel<2, 0, 1, false>(x, y, z, n, b);
            break;
        case 3:
            BendKernel<2, 0, 1, true>(x, y, z, n, b);
            break;
        case 4:
            BendKernel<0, 1, 2, false>(x, y, z, n, b);
            break;
        default:
            BendKernel<0, 1, 2, true>(x, y, z, n, b);
            break;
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
    ForEachBlockInParallel(points, space, [&](float* x, float* y, float* z, std::size_t n) {
        BendBlock(x, y, z, n, b, along, turned);
    });
}

}  // namespace wb
