#pragma once

#include <span>

#include "engine/core/math.h"

namespace game {

// 2D helpers of the lathe profile cut: tolerant equality, point on segment,
// segment intersection, point in polygon and orientation. Every tolerance is
// Eps, and all arithmetic is in single precision like the profile itself.
class Expantions {
public:
    static constexpr float Eps = 0.000001f;

    // Eps times f / Eps rounded to the nearest integer, halves to even.
    static float Round(float f);
    static wb::vec2 Round(const wb::vec2& v);

    // True for a clockwise polygon (y up); false for an empty one.
    static bool HasСlockwise(std::span<const wb::vec2> con);

    // Whether point lies on the segment from point_start to point_end, ends included.
    static bool HasPointLies(const wb::vec2& point_start, const wb::vec2& point_end, const wb::vec2& point);

    // (x, y, 0) where the segments p1-p2 and p3-p4 cross, (0, 0, -1) when they do not.
    static wb::vec3 getPointOfIntersection(wb::vec2 _p1, wb::vec2 _p2, wb::vec2 _p3, wb::vec2 _p4);

    static bool Equals(const wb::vec2& A, const wb::vec2& B);
    static bool Equals(float A, float B);

    // Point in polygon; a point on the outline answers isCross.
    static bool HasIntersections(const wb::vec2& point, std::span<const wb::vec2> contour, bool isCross);

    // Crossing of segment pR0-pR1 with pB0-pB1, written to crossP. Touching and
    // collinear overlaps report an end point of one of the segments.
    static bool GetCross(const wb::vec2& pR0, const wb::vec2& pR1, const wb::vec2& pB0, const wb::vec2& pB1,
                         wb::vec2& crossP);

    // Index of the first point of contour that Equals point, or -1.
    static int GetIndex(const wb::vec2& point, std::span<const wb::vec2> contour);
};

}  // namespace game
