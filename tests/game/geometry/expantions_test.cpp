/*
 * Pins down the 2D geometry helpers: rounding to a fixed grid, comparison within a tolerance,
 * segment crossings, point-in-polygon, winding and point lookup. Several inputs sit just inside or
 * just outside the tolerance, where it decides the result. The two crossing functions differ on
 * collinear overlap: getPointOfIntersection reports none, while GetCross reports an end point that
 * lies in the overlap.
 */
#include "game/geometry/expantions.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb {
namespace {

using E = Expantions;

TEST(Expantions, RoundGoesToTheMicroGridWithHalvesToEven) {
    EXPECT_FLOAT_EQ(E::Round(0.1234567f), 0.123457f);
    EXPECT_FLOAT_EQ(E::Round(-0.4000004f), -0.4f);
    EXPECT_EQ(E::Round(0.0f), 0.0f);
    // 2.5 micro-units goes to 2, 3.5 to 4.
    EXPECT_FLOAT_EQ(E::Round(2.5f * E::Eps), 2.0f * E::Eps);
    EXPECT_FLOAT_EQ(E::Round(3.5f * E::Eps), 4.0f * E::Eps);
    EXPECT_EQ(E::Round(vec2(0.3000001f, -0.7f)), vec2(E::Round(0.3000001f), E::Round(-0.7f)));
}

TEST(Expantions, EqualsWithinEps) {
    EXPECT_TRUE(E::Equals(vec2(1, 1), vec2(1, 1.0000005f)));
    EXPECT_FALSE(E::Equals(vec2(1, 1), vec2(1, 1.000003f)));
    EXPECT_TRUE(E::Equals(0.5f, 0.5000009f));
    EXPECT_FALSE(E::Equals(0.5f, 0.500002f));
}

TEST(Expantions, PointLiesOnSegmentEndsIncluded) {
    const vec2 s(0, 0), e(1, 0);
    EXPECT_TRUE(E::HasPointLies(s, e, {0.5f, 0}));
    EXPECT_TRUE(E::HasPointLies(s, e, s));
    EXPECT_TRUE(E::HasPointLies(s, e, e));
    EXPECT_FALSE(E::HasPointLies(s, e, {1.01f, 0}));
    EXPECT_FALSE(E::HasPointLies(s, e, {0.5f, 0.01f}));
}

TEST(Expantions, IntersectionOfSegments) {
    // The z of the result tells a hit from a miss: 0 with the point in x and y, or (0, 0, -1) when
    // there is no crossing.
    EXPECT_EQ(E::getPointOfIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}), vec3(1, 1, 0));
    // Touching at an end counts (t and u include 0 and 1).
    EXPECT_EQ(E::getPointOfIntersection({0, 0}, {1, 0}, {1, -1}, {1, 1}), vec3(1, 0, 0));
    EXPECT_EQ(E::getPointOfIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}), vec3(0, 0, -1));
    // Parallel and collinear segments have no single crossing.
    EXPECT_EQ(E::getPointOfIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), vec3(0, 0, -1));
    EXPECT_EQ(E::getPointOfIntersection({0, 0}, {2, 0}, {1, 0}, {3, 0}), vec3(0, 0, -1));
}

// r0-r1 is the profile edge and b0-b1 the cutter edge; at is read only when crosses is true.
struct CrossCase {
    const char* name;
    vec2 r0, r1, b0, b1;
    bool crosses;
    vec2 at;
};

void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

class ExpantionsGetCross : public ::testing::TestWithParam<CrossCase> {};

TEST_P(ExpantionsGetCross, ReportsCrossingsAndTouchingEnds) {
    const CrossCase& c = GetParam();
    // No case yields this point, so finding it unchanged proves that a miss leaves the output
    // alone.
    vec2 x(-9, -9);
    EXPECT_EQ(E::GetCross(c.r0, c.r1, c.b0, c.b1, x), c.crosses);
    if (c.crosses) {
        EXPECT_NEAR(x.x, c.at.x, 1e-6f);
        EXPECT_NEAR(x.y, c.at.y, 1e-6f);
    } else {
        EXPECT_EQ(x, vec2(-9, -9));  // untouched
    }
}

// On collinear overlap the cutter end that lies on the profile edge is reported: with b0 at x = 3,
// outside 0 to 2, the answer is b1 at 1.5. When neither end does, r0 is. An edge with no length,
// or only 1e-7 long, gives no crossing even where it lies on the other edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpantionsGetCross,
    ::testing::Values(
        CrossCase{"proper", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},
        CrossCase{"collinear overlap reports b0", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true, {1, 0}},
        CrossCase{"collinear overlap reports b1", {0, 0}, {2, 0}, {3, 0}, {1.5f, 0}, true, {1.5f, 0}},
        CrossCase{"cutter covers the profile edge", {1, 0}, {2, 0}, {0, 0}, {3, 0}, true, {1, 0}},
        CrossCase{"apart", {0, 0}, {1, 0}, {0, 1}, {1, 2}, false, {}},
        CrossCase{"degenerate profile edge", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, {}},
        CrossCase{"degenerate cutter edge", {0, 0}, {2, 2}, {1, 1}, {1, 1.0000001f}, false, {}}));

TEST(Expantions, PointInPolygonWithExplicitBoundaryAnswer) {
    const std::vector<vec2> square{{0, 0}, {0, -1}, {1, -1}, {1, 0}};
    // The flag is the opposite of the expected answer here and in the next two checks, which shows
    // that it has no say away from the boundary.
    EXPECT_TRUE(E::HasIntersections({0.5f, -0.5f}, square, false));
    EXPECT_FALSE(E::HasIntersections({1.5f, -0.5f}, square, true));
    EXPECT_FALSE(E::HasIntersections({0.5f, 0.5f}, square, true));
    // On a corner or an edge the caller decides.
    EXPECT_TRUE(E::HasIntersections({0, 0}, square, true));
    EXPECT_FALSE(E::HasIntersections({0, 0}, square, false));
    EXPECT_TRUE(E::HasIntersections({0.5f, -1}, square, true));
    EXPECT_FALSE(E::HasIntersections({0.5f, -1}, square, false));
    EXPECT_FALSE(E::HasIntersections({0.5f, -0.5f}, std::vector<vec2>{}, true));
    // A concave polygon: the notch is outside.
    const std::vector<vec2> u{{0, 0}, {0, -2}, {3, -2}, {3, 0}, {2, 0}, {2, -1}, {1, -1}, {1, 0}};
    EXPECT_FALSE(E::HasIntersections({1.5f, -0.5f}, u, false));
    EXPECT_TRUE(E::HasIntersections({1.5f, -1.5f}, u, false));
    EXPECT_TRUE(E::HasIntersections({0.5f, -0.5f}, u, false));
}

TEST(Expantions, ClockwiseFromTheLeftmostCorner) {
    const std::vector<vec2> ccw{{-0.8f, 0}, {-0.8f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0}};
    // Reversed, the list starts at the right-hand corner, so the winding test cannot depend on the
    // leftmost corner coming first.
    std::vector<vec2> cw(ccw.rbegin(), ccw.rend());
    EXPECT_FALSE(E::HasСlockwise(ccw));
    EXPECT_TRUE(E::HasСlockwise(cw));
    EXPECT_FALSE(E::HasСlockwise(std::vector<vec2>{}));
}

TEST(Expantions, GetIndexFindsTheFirstEqualPoint) {
    const std::vector<vec2> c{{0, 0}, {1, 0}, {1, 0.0000005f}, {2, 0}};
    // Both index 1 and index 2 lie within the tolerance of this point, and the lower one wins.
    EXPECT_EQ(E::GetIndex({1, 0.0000002f}, c), 1);
    EXPECT_EQ(E::GetIndex({3, 0}, c), -1);
}

}  // namespace
}  // namespace wb
