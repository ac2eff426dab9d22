#pragma once

#include <span>

#include "engine/core/math.h"

namespace wb {

// 2D helpers of the lathe profile cut: tolerant equality, point on segment,
// segment intersection, point in polygon and orientation. Every tolerance is
// Eps, and all arithmetic is in single precision like the profile itself.
class Expantions {
public:
    static constexpr float Eps = 0.000001f;

    // Eps times f / Eps rounded to the nearest integer, halves to even.
    static float Round(float f);
    static vec2 Round(const vec2& v);

    // True for a clockwise polygon (y up); false for an empty one.
    static bool HasСlockwise(std::span<const vec2> con);

    // Whether point lies on the segment from point_start to point_end, ends included.
    static bool HasPointLies(const vec2& point_start, const vec2& point_end, const vec2& point);

    // (x, y, 0) where the segments p1-p2 and p3-p4 cross, (0, 0, -1) when they do not.
    static vec3 getPointOfIntersection(vec2 _p1, vec2 _p2, vec2 _p3, vec2 _p4);

    static bool Equals(const vec2& A, const vec2& B);
    static bool Equals(float A, float B);

    // Point in polygon; a point on the outline answers isCross.
    static bool HasIntersections(const vec2& point, std::span<const vec2> contour, bool isCross);

    // Crossing of segment pR0-pR1 with pB0-pB1, written to crossP. Touching and
    // collinear overlaps report an end point of one of the segments.
    static bool GetCross(const vec2& pR0, const vec2& pR1, const vec2& pB0, const vec2& pB1, vec2& crossP);

    // Index of the first point of contour that Equals point, or -1.
    static int GetIndex(const vec2& point, std::span<const vec2> contour);
};

}  // namespace wb
