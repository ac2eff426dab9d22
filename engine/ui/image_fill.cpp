#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the square's centre at `angle` (radians, 0 is
// +x, counter-clockwise) leaves the unit square.
vec2 EdgePoint(float angle) {
    const vec2 d(std::cos(angle), std::sin(angle));
    const vec2 p = d / std::max(std::abs(d.x), std::abs(d.y));
    return (p + vec2(1)) * 0.5f;
}

void AddQuad(FillShape& shape, vec2 min, vec2 max) {
    for (vec2 p : {min, vec2(max.x, min.y), max, vec2(min.x, max.y)}) shape.points.push_back(p);
    shape.polygonSizes.push_back(4);
}

void AddRadial(FillShape& shape, int origin, bool clockwise, float amount) {
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kOriginAngle[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    const vec2 centre(0.5f);
    // Corners sit at odd multiples of 45 degrees; between two of them the
    // edge is straight, so each step is one triangle.
    float done = 0;
    while (done < sweep - 1e-6f) {
        const float at = start + dir * done;
        // Distance to the next corner in the sweep direction.
        const float q = kPi / 4;
        float k = (at - q) / (2 * q);
        float nextCorner =
            clockwise ? (std::ceil(k - 1e-4f) - 1) * 2 * q + q : (std::floor(k + 1e-4f) + 1) * 2 * q + q;
        float step = std::abs(nextCorner - at);
        step = std::min(step, sweep - done);
        const vec2 a = EdgePoint(at);
        const vec2 b = EdgePoint(at + dir * step);
        shape.points.push_back(centre);
        shape.points.push_back(clockwise ? b : a);
        shape.points.push_back(clockwise ? a : b);
        shape.polygonSizes.push_back(3);
        done += step;
    }
}

}  // namespace

FillShape ComputeFill(FillMethod method, int origin, bool clockwise, float amount) {
    FillShape shape;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return shape;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) {
                AddQuad(shape, {1 - amount, 0}, {1, 1});
            } else {
                AddQuad(shape, {0, 0}, {amount, 1});
            }
            break;
        case FillMethod::Vertical:
            if (origin == 1) {
                AddQuad(shape, {0, 1 - amount}, {1, 1});
            } else {
                AddQuad(shape, {0, 0}, {1, amount});
            }
            break;
        case FillMethod::Radial360:
            if (amount >= 1) {
                AddQuad(shape, {0, 0}, {1, 1});
            } else {
                AddRadial(shape, origin, clockwise, amount);
            }
            break;
    }
    return shape;
}

}  // namespace wb
