/*
 * Checks partly filled images at two levels. First the fill shape is computed in a unit square and
 * its polygons are tested for convexity, bounds and total area. Then real images are drawn through
 * the canvas, and their triangles are measured in screen pixels. A shape keeps all its points in
 * one flat list, and the polygon sizes say how many belong to each polygon in turn, so readers
 * advance an offset as they go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/image_fill.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// Shoelace sum over the edges, with the last point joined to the first. It is positive for
// counter-clockwise points: the unit square from (0, 0) by way of (1, 0) sums to 2 and gives 1. No
// points give 0.
float SignedArea(const vec2* p, std::size_t n) {
    float a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Takes the cross product of each pair of neighbouring edges, wrapping round at the end; a clearly
// negative one is a turn to the right. The small tolerance lets straight or repeated points
// through. Fewer than three points pass as well, so a missing polygon has to show in the area.
bool IsConvexCcw(const vec2* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross < -1e-6f) return false;
    }
    return true;
}

struct FillCase {
    std::string name;
    FillMethod method;
    // Counted per method: for horizontal 0 is left and 1 right, for vertical 0 is bottom and 1
    // top, for radial 0 to 3 are bottom, right, top and left.
    int origin;
    bool clockwise;
    float amount;
    vec2 boundsMin, boundsMax;  // of every point of the fill
    // In parts of the unit square. It equals the amount here because the radial cases stop at
    // multiples of an eighth; between those the two differ.
    float area;
};

class FillShapeTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShapeTest, CoversTheFilledPartWithConvexPolygons) {
    const FillCase c = GetParam();
    const FillShape shape = ComputeFill(c.method, c.origin, c.clockwise, c.amount);
    float area = 0;
    // Offset of the current polygon's first point in the flat list.
    std::size_t next = 0;
    for (std::uint32_t n : shape.polygonSizes) {
        const vec2* p = &shape.points[next];
        EXPECT_TRUE(IsConvexCcw(p, n));
        area += SignedArea(p, n);
        // The bounds only show that nothing sticks out; together with the area they show that the
        // expected part is really filled.
        for (std::uint32_t i = 0; i < n; ++i) {
            EXPECT_GE(p[i].x, c.boundsMin.x - 1e-5f);
            EXPECT_GE(p[i].y, c.boundsMin.y - 1e-5f);
            EXPECT_LE(p[i].x, c.boundsMax.x + 1e-5f);
            EXPECT_LE(p[i].y, c.boundsMax.y + 1e-5f);
        }
        next += n;
    }
    // The sizes must account for the whole point list, with none left over.
    EXPECT_EQ(next, shape.points.size());
    EXPECT_NEAR(area, c.area, 1e-4f);
}

const vec2 kZero(0), kOne(1), kHalf(0.5f);

// The radial areas come from equal triangles round the centre. An eighth from the bottom,
// clockwise, has the corners (0.5, 0), (0, 0) and (0.5, 0.5), which is 0.5 * 0.5 / 2 = 0.125, so
// two make a quadrant and eight the square.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillShapeTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.25f, kZero, {0.25f, 1}, 0.25f},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.25f, {0.75f, 0}, kOne, 0.25f},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.6f, kZero, {1, 0.6f}, 0.6f},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.6f, {0, 0.4f}, kOne, 0.6f},
        FillCase{"Empty", FillMethod::Horizontal, 0, true, 0, kZero, kZero, 0},
        FillCase{"RadialEighthReachesACorner",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.125f,
                 kZero,
                 {0.5f, 0.5f},
                 0.125f},
        // From the bottom, clockwise (towards the left), a quarter is the lower left quadrant.
        FillCase{"RadialQuarterBottomClockwise", FillMethod::Radial360, 0, true, 0.25f, kZero, kHalf, 0.25f},
        FillCase{"RadialQuarterBottomCounterClockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.5f, 0},
                 {1, 0.5f},
                 0.25f},
        FillCase{"RadialQuarterTopClockwise", FillMethod::Radial360, 2, true, 0.25f, kHalf, kOne, 0.25f},
        FillCase{"RadialQuarterRightClockwise",
                 FillMethod::Radial360,
                 1,
                 true,
                 0.25f,
                 {0.5f, 0},
                 {1, 0.5f},
                 0.25f},
        FillCase{
            "RadialQuarterLeftClockwise", FillMethod::Radial360, 3, true, 0.25f, {0, 0.5f}, {0.5f, 1}, 0.25f},
        FillCase{"RadialHalfFromTheTop", FillMethod::Radial360, 2, true, 0.5f, {0.5f, 0}, kOne, 0.5f},
        FillCase{"RadialSevenEighths", FillMethod::Radial360, 0, true, 0.875f, kZero, kOne, 0.875f},
        FillCase{"RadialFull", FillMethod::Radial360, 0, true, 1, kZero, kOne, 1}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(FillShapeTest, RadialSweepBetweenCornersEndsOnTheRay) {
    // A sixteenth from the bottom, clockwise: half way from the bottom
    // middle to the bottom-left corner, the ray at 22.5 degrees from straight
    // down meets the bottom edge at x = 0.5 - 0.5 * tan(22.5).
    const FillShape shape = ComputeFill(FillMethod::Radial360, 0, true, 1.0f / 16);
    // The sweep stops before the first corner, so one polygon is enough.
    ASSERT_EQ(shape.polygonSizes.size(), 1u);
    float minX = 1;
    for (const vec2& p : shape.points) minX = std::min(minX, p.x);
    // About 0.293. The area is then about 0.052, not the 0.0625 a sixteenth would suggest, because
    // the sweep goes by angle.
    EXPECT_NEAR(minX, 0.5f - 0.5f * std::tan(3.14159265f / 8), 1e-5f);
    // The area grows with the amount in every case.
    float last = 0;
    // Steps of a fortieth land on each eighth (i = 5 is 0.125) and between them, so the sum is
    // also tested where the outline passes a corner. Growth has to be strict, even for the
    // smallest step.
    for (int i = 1; i <= 40; ++i) {
        const FillShape s = ComputeFill(FillMethod::Radial360, 1, false, i / 40.0f);
        float area = 0;
        std::size_t next = 0;
        for (std::uint32_t n : s.polygonSizes) {
            area += SignedArea(&s.points[next], n);
            next += n;
        }
        EXPECT_GT(area, last);
        last = area;
    }
}

TEST(ImageFillTest, AFilledImageDrawsItsFillInItsRectangle) {
    UiFixture f;
    Image& bar = f.MakeImage("bar", {400, 300}, {200, 100});  // x 300..500, y 250..350
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    // 0.3 of 200 is 60, so the bar should end at x = 360.
    bar.SetFillAmount(0.3f);
    Image& timer = f.MakeImage("timer", {1000, 1000}, {200, 200});
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    // The top, as in the radial cases above; the image covers 900..1100 both ways.
    timer.SetFillOrigin(2);
    timer.SetFillAmount(0.5f);
    f.world.Tick(kStep);

    const DrawList2D& list = f.ui.drawList();
    // Each minimum starts high and each maximum low, so the first point replaces both.
    vec2 barMin(1e9f), barMax(-1e9f), timerMin(1e9f), timerMax(-1e9f);
    float timerArea = 0;
    // Three indices make a triangle. All triangles are visited without regard to batches, since
    // both images can share one.
    for (std::size_t i = 0; i < list.indices.size(); i += 3) {
        const vec2 a = list.vertices[list.indices[i]].position;
        const vec2 b = list.vertices[list.indices[i + 1]].position;
        const vec2 c = list.vertices[list.indices[i + 2]].position;
        // Tells the images apart by place: even when full the bar ends at 500 and the timer begins
        // at 900.
        const bool isTimer = a.x > 800;
        for (vec2 p : {a, b, c}) {
            (isTimer ? timerMin : barMin) = glm::min(isTimer ? timerMin : barMin, p);
            (isTimer ? timerMax : barMax) = glm::max(isTimer ? timerMax : barMax, p);
        }
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        if (isTimer) timerArea += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(barMin.x, 300, 1e-3f);
    EXPECT_NEAR(barMax.x, 360, 1e-3f);
    EXPECT_NEAR(barMin.y, 250, 1e-3f);
    EXPECT_NEAR(barMax.y, 350, 1e-3f);
    // Half a turn from the top, clockwise: the right half.
    EXPECT_NEAR(timerMin.x, 1000, 1e-3f);
    EXPECT_NEAR(timerMax.x, 1100, 1e-3f);
    // Half of the 200 x 200 square, 20000. With the x range it rules out a shape that only touches
    // the right bounds.
    EXPECT_NEAR(timerArea, 200 * 200 * 0.5f, 1e-1f);
}

}  // namespace
}  // namespace wb::test
