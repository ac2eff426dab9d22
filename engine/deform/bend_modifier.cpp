#include "engine/deform/bend_modifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

namespace {

// Which components of a point play along (w), towards (u) and across (v)
// the bend, before the direction turns u and v about w.
struct AxisFrame {
    int u, v, w;
};

AxisFrame FrameOf(DeformAxis axis) {
    switch (axis) {
        case DeformAxis::X:
            return {1, 2, 0};
        case DeformAxis::Y:
            return {2, 0, 1};
        case DeformAxis::Z:
            break;
    }
    return {0, 1, 2};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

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

void BendModifier::Deform(std::span<vec3> points, std::span<const vec3>, const ModifierSpace&) {
    const float theta = _angle * kDegToRad;
    if (points.empty() || !std::isfinite(theta) || std::abs(theta) < 1e-6f) return;
    const AxisFrame f = FrameOf(_axis);

    float lo, hi;
    if (_limited) {
        lo = std::min(_lowerLimit, _upperLimit);
        hi = std::max(_lowerLimit, _upperLimit);
    } else {
        lo = std::numeric_limits<float>::max();
        hi = std::numeric_limits<float>::lowest();
        for (const vec3& p : points) {
            lo = std::min(lo, p[f.w]);
            hi = std::max(hi, p[f.w]);
        }
    }
    const float length = hi - lo;
    if (!std::isfinite(length) || length <= 1e-6f) return;
    // The fixed point of the bend: the centre, or the nearer limit when the
    // centre lies outside them.
    const float centre = std::clamp(0.0f, lo, hi);
    const float curvature = theta / length;  // radians per unit along the axis
    const float radius = 1.0f / curvature;

    const float dc = std::cos(_direction * kDegToRad), ds = std::sin(_direction * kDegToRad);
    for (vec3& p : points) {
        const float a = p[f.u], b = p[f.v], w = p[f.w];
        const float u = a * dc + b * ds;
        const float v = b * dc - a * ds;
        const float inside = std::clamp(w, lo, hi);
        const float beyond = w - inside;  // the rigid part past a limit
        // Half angles keep 1 - cos(phi) exact for gentle bends.
        const float halfPhi = (inside - centre) * curvature * 0.5f;
        const float sh = std::sin(halfPhi), ch = std::cos(halfPhi);
        const float s = 2.0f * sh * ch, oneMinusC = 2.0f * sh * sh, c = 1.0f - oneMinusC;
        // Arc of radius (R - u) about the bend's centre line at u = R, then
        // straight on along the arc's tangent (sin phi, cos phi).
        const float bentU = radius * oneMinusC + u * c + beyond * s;
        const float bentW = centre + (radius - u) * s + beyond * c;
        p[f.u] = bentU * dc - v * ds;
        p[f.v] = bentU * ds + v * dc;
        p[f.w] = bentW;
    }
}

}  // namespace wb
