/*
 * Answers the 2D questions of outline cutting with tolerant comparisons. Whether a point is on a
 * segment is judged by distances, not by a cross product. GetCross starts from the plain segment
 * intersection and falls back on end-point tests, while HasIntersections settles hits on the
 * outline before it counts edges.
 */
#include "game/geometry/expantions.h"

#include <cmath>

namespace wb {

float Expantions::Round(float f) {
    // Halves go to even under the default floating-point rounding mode, which nearbyint follows.
    return Eps * std::nearbyint(f / Eps);
}

vec2 Expantions::Round(const vec2& v) {
    return {Round(v.x), Round(v.y)};
}

bool Expantions::HasСlockwise(std::span<const vec2> con) {
    if (con.empty()) return false;
    std::size_t best = 0;
    for (std::size_t i = 1; i < con.size(); ++i) {
        if (con[i].x < con[best].x) best = i;
    }
    const vec2 cur = con[best];
    const vec2 prev = con[best == 0 ? con.size() - 1 : best - 1];
    const vec2 next = con[best + 1 == con.size() ? 0 : best + 1];
    // The leftmost corner of a simple polygon cannot be reflex, so its turn gives the direction of
    // the whole outline. For (0,0), (0,1), (1,0) the corner is (0,0), prev is (1,0) and next is
    // (0,1): 1 * 1 - 0 * 0 = 1, clockwise.
    return (prev.x - cur.x) * (next.y - cur.y) - (prev.y - cur.y) * (next.x - cur.x) > 0.0f;
}

bool Expantions::HasPointLies(const vec2& point_start, const vec2& point_end, const vec2& point) {
    // A detour makes the two parts longer than the whole: on (0,0) to (2,0), point (1,0) gives 2 -
    // 1 - 1 = 0, but (1,1) gives about -0.83.
    return std::abs(glm::distance(point_start, point_end) - glm::distance(point_start, point) -
                    glm::distance(point_end, point)) <= Eps;
}

vec3 Expantions::getPointOfIntersection(vec2 _p1, vec2 _p2, vec2 _p3, vec2 _p4) {
    const vec2 p1 = Round(_p1), p2 = Round(_p2), p3 = Round(_p3), p4 = Round(_p4);
    const float den = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    // Parallel segments end here, collinear overlaps included; GetCross finds those overlaps with
    // its end-point tests.
    if (den == 0.0f) return {0.0f, 0.0f, -1.0f};
    const float t = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / den;
    const float u = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / den;
    if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
        const vec2 p = p1 + (p2 - p1) * t;
        return {p.x, p.y, 0.0f};
    }
    return {0.0f, 0.0f, -1.0f};
}

bool Expantions::Equals(const vec2& A, const vec2& B) {
    return glm::distance(A, B) <= Eps;
}

bool Expantions::Equals(float A, float B) {
    return std::abs(A - B) <= Eps;
}

bool Expantions::HasIntersections(const vec2& point, std::span<const vec2> contour, bool isCross) {
    if (contour.empty()) return false;
    int count = 0;
    std::size_t prevIndex = contour.size() - 1;
    for (std::size_t i = 0; i < contour.size(); prevIndex = i, ++i) {
        const vec2 prev = contour[prevIndex], cur = contour[i];
        if (Equals(point, prev) || Equals(point, cur) || HasPointLies(prev, cur, point)) return isCross;
        const vec2 a = prev - point, b = cur - point;
        const float d = a.x * b.y - a.y * b.x;
        const bool prevBelow = prev.y < point.y, curBelow = cur.y < point.y;
        // Counts the edges that cross the point's height to its left; an odd count means inside.
        // An end exactly at that height counts as not below, so an outline passing through a
        // corner there is counted once. For the square (0,0), (2,0), (2,2), (0,2) and point (1,1),
        // only the edge at x = 0 counts.
        if ((!prevBelow && curBelow && d >= 0.0f) || (prevBelow && !curBelow && d <= 0.0f)) ++count;
    }
    return count % 2 == 1;
}

bool Expantions::GetCross(const vec2& pR0, const vec2& pR1, const vec2& pB0, const vec2& pB1, vec2& crossP) {
    if (Equals(pR0, pR1) || Equals(pB0, pB1)) return false;
    vec3 p = getPointOfIntersection(pR0, pR1, pB0, pB1);
    // The ends are tried in the order pB0, pB1, pR0, pR1 and the first one lying on the other
    // segment wins.
    if (p.z != 0.0f) {
        if (HasPointLies(pR0, pR1, pB0))
            p = vec3(pB0, 0.0f);
        else if (HasPointLies(pR0, pR1, pB1))
            p = vec3(pB1, 0.0f);
    }
    if (p.z != 0.0f) {
        if (HasPointLies(pB0, pB1, pR0))
            p = vec3(pR0, 0.0f);
        else if (HasPointLies(pB0, pB1, pR1))
            p = vec3(pR1, 0.0f);
    }
    // On failure crossP keeps the caller's value.
    if (p.z == -1.0f) return false;
    crossP = vec2(p.x, p.y);
    return true;
}

int Expantions::GetIndex(const vec2& point, std::span<const vec2> contour) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
        if (Equals(point, contour[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace wb
