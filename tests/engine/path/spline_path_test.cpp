/*
 * Tests the spline path against answers that can be worked out independently: a straight line, a
 * near circle, a bend searched by brute force and a loop that rises and falls. Positions run from
 * 0 to 1 by arc length, so most checks turn a position into a point, direction or normal, or turn
 * a point back into a position. The small builder functions supply the shapes, and ExpectNear
 * compares vectors by distance. Later tests cover the end rules, closing a loop and paths with too
 * few usable points.
 */
#include "engine/path/spline_path.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Measures the straight distance between the two points instead of comparing each axis. The
// comparison is inclusive, so a tolerance of 0 demands exact equality, and a NaN coordinate fails
// because no comparison with NaN holds.
void ExpectNear(const vec3& actual, const vec3& expected, float tolerance, const char* what = "") {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Unevenly spaced points on the x axis, 5 units long.
SplinePath Straight() {
    // The gaps are 1, 3 and 1, so a position spread evenly over the control points instead of over
    // the length would give visibly wrong points.
    return SplinePath({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {5, 0, 0}});
}

// A closed loop of 24 points on a circle of radius 3 about the origin in the
// xz plane, starting on +x and turning towards +z.
constexpr float kRadius = 3;
SplinePath Circle() {
    std::vector<vec3> points;
    for (int i = 0; i < 24; ++i) {
        // Points lie 15 degrees apart and the last is at 345, so the start is not repeated; the
        // closed flag supplies the final stretch.
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        points.push_back({kRadius * std::cos(a), 0, kRadius * std::sin(a)});
    }
    return SplinePath(points, true);
}

// An open S bend in the xz plane with uneven spacing.
SplinePath Bend() {
    return SplinePath({{0, 0, 0}, {2, 0, 0}, {3, 0, 2}, {2, 0, 4}, {6, 0, 5}, {7, 0, 5.2f}});
}

TEST(SplinePath, StraightPathIsParametrisedByLength) {
    const SplinePath path = Straight();
    EXPECT_NEAR(path.length(), 5, 1e-4);
    for (float s : {0.0f, 0.1f, 0.33f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(path.PointAt(s), {5 * s, 0, 0}, 1e-3f, "point");
        ExpectNear(path.DirectionAt(s), {1, 0, 0}, 1e-5f, "direction");
        ExpectNear(path.NormalAt(s), {0, 1, 0}, 1e-5f, "normal");
    }
}

TEST(SplinePath, ClosestPositionOnAStraightPath) {
    struct Case {
        vec3 query;
        float position;
    };
    // Each expected position is the query's x divided by 5, as 4.6 / 5 = 0.92, whatever its y and
    // z; an x below 0 or above 5 clamps to the nearer end.
    const Case cases[] = {
        {{2.5f, 3, 0}, 0.5f}, {{1, 0, -2}, 0.2f}, {{4.6f, -1, 1}, 0.92f},
        {{-2, 1, 0}, 0.0f},   {{9, -1, 0}, 1.0f}, {{3, 0, 0}, 0.6f},
    };
    const SplinePath path = Straight();
    for (const Case& c : cases) {
        EXPECT_NEAR(path.ClosestPosition(c.query), c.position, 2e-4) << c.query.x;
        ExpectNear(path.ClosestPoint(c.query), {5 * c.position, 0, 0}, 1e-3f, "closest point");
    }
}

TEST(SplinePath, ClosestPointOnACircleLiesOnTheRayFromItsCentre) {
    const SplinePath circle = Circle();
    EXPECT_NEAR(circle.length(), 2 * kPi * kRadius, 0.01);
    for (float s = 0; s < 1; s += 0.01f) EXPECT_NEAR(glm::length(circle.PointAt(s)), kRadius, 1e-3) << s;
    // The angles run 5, 42, 79 and so on up to 338, which keeps clear of the seam where positions
    // 0 and 1 are the same point.
    for (float degrees = 5; degrees < 360; degrees += 37) {
        const float a = glm::radians(degrees);
        for (float reach : {1.5f, 2.5f, 8.0f}) {  // inside and outside the loop
            // Raising the query off the plane must not matter: the height adds equally to the
            // squared distance of each point on a flat circle.
            const vec3 query{reach * std::cos(a), 1.5f, reach * std::sin(a)};
            const vec3 closest = circle.ClosestPoint(query);
            ExpectNear(closest, {kRadius * std::cos(a), 0, kRadius * std::sin(a)}, 0.01f, "closest point");
            EXPECT_NEAR(circle.ClosestPosition(query), degrees / 360, 1e-3) << degrees << " at " << reach;
        }
    }
}

TEST(SplinePath, ClosestPositionMatchesAnExhaustiveSearchOnABend) {
    const SplinePath bend = Bend();
    constexpr int kSteps = 20000;
    for (float x = -1; x <= 8; x += 1.5f) {
        for (float z = -1; z <= 6; z += 1.4f) {
            const vec3 query{x, 0.3f, z};
            float bruteBest = std::numeric_limits<float>::infinity();
            for (int i = 0; i <= kSteps; ++i)
                bruteBest = std::min(bruteBest, glm::distance(bend.PointAt(float(i) / kSteps), query));
            // The test is one-sided because samples can miss the true nearest point, so the path's
            // own answer may be closer than the best sample but not farther beyond the tolerance.
            const float found = glm::distance(bend.ClosestPoint(query), query);
            EXPECT_LE(found, bruteBest + 1e-4f) << x << ", " << z;
            // Distances are compared, not positions, so a query equally near two parts of the bend
            // would still pass.
            EXPECT_NEAR(glm::distance(bend.PointAt(bend.ClosestPosition(query)), query), found, 1e-4f);
        }
    }
}

TEST(SplinePath, PassesThroughItsControlPoints) {
    for (const SplinePath& path : {Bend(), Circle()}) {
        for (const vec3& p : path.controlPoints())
            ExpectNear(path.ClosestPoint(p), p, 1e-4f, "control point");
    }
    const SplinePath bend = Bend();
    ExpectNear(bend.PointAt(0), {0, 0, 0}, 1e-6f);
    ExpectNear(bend.PointAt(1), {7, 0, 5.2f}, 1e-5f);
}

TEST(SplinePath, EqualStepsCoverEqualDistances) {
    const SplinePath bend = Bend();
    constexpr int kSteps = 500;
    // A chord is never longer than the arc it spans, so a small relative slack of 0.2 percent
    // covers the curvature within one step.
    const float step = bend.length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const float d = glm::distance(bend.PointAt(float(i) / kSteps), bend.PointAt(float(i + 1) / kSteps));
        EXPECT_NEAR(d, step, step * 0.002f) << i;
    }
}

TEST(SplinePath, ClosestPositionOfAPointOnThePathIsItsPosition) {
    for (const SplinePath& path : {Bend(), Circle(), Straight()}) {
        for (int i = 0; i < 1000; ++i) {  // stops short of a closed path's seam, where 0 and 1 meet
            const float s = float(i) / 1000;
            EXPECT_NEAR(path.ClosestPosition(path.PointAt(s)), s, 1e-5) << s;
        }
    }
}

TEST(SplinePath, DirectionIsTheUnitTangentAndNormalIsPerpendicular) {
    const SplinePath bend = Bend();
    const float h = 1e-3f;
    // Starting at 0.01 and stopping below 0.99 keeps s - h and s + h inside the path, where the
    // end rule cannot distort the secant.
    for (float s = 0.01f; s < 0.99f; s += 0.07f) {
        const PathFrame frame = bend.FrameAt(s);
        const vec3 secant = glm::normalize(bend.PointAt(s + h) - bend.PointAt(s - h));
        ExpectNear(frame.direction, secant, 1e-3f, "direction");
        EXPECT_NEAR(glm::length(frame.normal), 1, 1e-5);
        EXPECT_NEAR(glm::dot(frame.normal, frame.direction), 0, 1e-5);
        // A path in a horizontal plane keeps the up vector as its normal.
        ExpectNear(frame.normal, {0, 1, 0}, 1e-4f, "normal");
        // Zero tolerance: a frame has to give exactly the same point as PointAt for the same
        // position.
        ExpectNear(frame.point, bend.PointAt(s), 0, "frame point");
    }
}

// A closed loop that rises and falls: its normals twist and must meet again.
SplinePath Saddle(PathNormals normals) {
    std::vector<vec3> points;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * float(i) / 16;
        // The height follows sin(2a), so one turn has two crests at 1.5 and two dips at -1.5.
        points.push_back({4 * std::cos(a), 1.5f * std::sin(2 * a), 4 * std::sin(a)});
    }
    return SplinePath(points, true, {0, 1, 0}, normals);
}

TEST(SplinePath, RotationMinimisingNormalsTurnSmoothlyAndCloseTheLoop) {
    const SplinePath saddle = Saddle(PathNormals::RotationMinimising);
    vec3 previous = saddle.NormalAt(0);
    for (int i = 1; i <= 400; ++i) {
        const PathFrame frame = saddle.FrameAt(float(i) / 400);
        EXPECT_NEAR(glm::dot(frame.normal, frame.direction), 0, 1e-5);
        // For unit normals a dot product above 0.99 means less than about 8.1 degrees of turn
        // between neighbouring samples, so a sudden flip or jump fails here.
        EXPECT_GT(glm::dot(frame.normal, previous), 0.99f) << i;
        EXPECT_GT(frame.normal.y, 0.5f) << "stays near up on a gentle loop, " << i;
        previous = frame.normal;
    }
    // A frame carried round a loop without twisting generally comes back rotated, so matching
    // normals at 0 and 1 show that the difference has been taken up along the way.
    ExpectNear(saddle.NormalAt(1), saddle.NormalAt(0), 1e-4f, "normal across the seam");
    ExpectNear(saddle.DirectionAt(1), saddle.DirectionAt(0), 1e-4f, "direction across the seam");
    ExpectNear(saddle.PointAt(1), saddle.PointAt(0), 1e-5f, "point across the seam");
}

TEST(SplinePath, UpNormalsFollowTheUpVector) {
    const SplinePath saddle = Saddle(PathNormals::FromUp);
    for (float s = 0; s <= 1; s += 0.05f) {
        const PathFrame frame = saddle.FrameAt(s);
        // Removes from the up vector its part along the path, then rescales. For direction (0.8,
        // 0.6, 0) that leaves (-0.48, 0.64, 0), which becomes (-0.6, 0.8, 0).
        const vec3 expected = glm::normalize(vec3(0, 1, 0) - frame.direction.y * frame.direction);
        ExpectNear(frame.normal, expected, 1e-4f, "normal");
    }
    // Where the path runs straight up, the normal still exists and is perpendicular.
    const SplinePath riser({{0, 0, 0}, {0, 5, 0}}, false, {0, 1, 0}, PathNormals::FromUp);
    // Here up and direction are parallel, so the formula above would leave a zero vector with no
    // direction; the path has to pick some other perpendicular.
    const PathFrame frame = riser.FrameAt(0.5f);
    EXPECT_NEAR(glm::length(frame.normal), 1, 1e-5);
    EXPECT_NEAR(glm::dot(frame.normal, frame.direction), 0, 1e-5);
}

TEST(SplinePath, EndRulesStopOrLoop) {
    struct Case {
        float position;
        EndOfPath end;
        float expected;
    };
    // Stop clamps to the range 0 to 1. Loop keeps the fraction, so -0.25 becomes 0.75, but whole
    // numbers need a choice: 1 and 2 give the end, 0 and -1 the start. NaN gives 0 and positive
    // infinity gives 1.
    const Case cases[] = {
        {-0.5f, EndOfPath::Stop, 0},
        {1.5f, EndOfPath::Stop, 1},
        {0.3f, EndOfPath::Stop, 0.3f},
        {1.25f, EndOfPath::Loop, 0.25f},
        {-0.25f, EndOfPath::Loop, 0.75f},
        {1, EndOfPath::Loop, 1},
        {2, EndOfPath::Loop, 1},
        {0, EndOfPath::Loop, 0},
        {-1, EndOfPath::Loop, 0},
        {std::numeric_limits<float>::quiet_NaN(), EndOfPath::Loop, 0},
        {std::numeric_limits<float>::infinity(), EndOfPath::Loop, 1},
    };
    const SplinePath path = Straight();
    for (const Case& c : cases) {
        EXPECT_NEAR(SplinePath::ApplyEnd(c.position, c.end), c.expected, 1e-6) << c.position;
        // The same rule is checked through PointAt on the 5 unit line, where 1.25 with Loop
        // becomes 0.25 and so x = 1.25.
        ExpectNear(path.PointAt(c.position, c.end), {5 * c.expected, 0, 0}, 1e-3f, "point");
    }
}

TEST(SplinePath, ClosedPathJoinsItsEnds) {
    const SplinePath triangle({{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {0, 0, 0}}, true);
    EXPECT_TRUE(triangle.closed());
    EXPECT_EQ(triangle.controlPoints().size(), 3u);  // the repeated start is dropped
    EXPECT_GT(triangle.length(), 12);                // longer than its chords 4 + 5 + 3
    ExpectNear(triangle.PointAt(0), {0, 0, 0}, 1e-6f);
    ExpectNear(triangle.PointAt(1), {0, 0, 0}, 1e-5f);
    ExpectNear(triangle.DirectionAt(1), triangle.DirectionAt(0), 1e-4f, "smooth at the seam");
    // Looping takes 1.4 to 0.4, so both calls must reach the same point.
    ExpectNear(triangle.PointAt(1.4f, EndOfPath::Loop), triangle.PointAt(0.4f), 1e-5f);
}

TEST(SplinePath, DegeneratePathsAnswerWithoutFailing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SplinePath none;
    // The repeated point and the one with a NaN coordinate add nothing, so this path behaves as
    // the single point (1, 2, 3).
    const SplinePath one({{1, 2, 3}, {1, 2, 3}, {nan, 0, 0}});
    const SplinePath twoClosed({{0, 0, 0}, {2, 0, 0}}, true);
    for (const SplinePath* p : {&none, &one}) {
        EXPECT_TRUE(p->degenerate());
        EXPECT_EQ(p->length(), 0.0f);
        // A path without extent reports zero vectors, so a caller must not normalise them or build
        // a rotation from them unchecked.
        EXPECT_EQ(p->DirectionAt(0.5f), vec3(0));
        EXPECT_EQ(p->NormalAt(0.5f), vec3(0));
        EXPECT_EQ(p->ClosestPosition({5, 5, 5}), 0.0f);
    }
    EXPECT_EQ(none.PointAt(0.5f), vec3(0));
    EXPECT_EQ(one.PointAt(0.5f), vec3(1, 2, 3));
    EXPECT_EQ(one.ClosestPoint({0, 0, 0}), vec3(1, 2, 3));
    // Two points are too few for a loop, so the request to close is dropped and the length stays
    // 2, not 4 for there and back.
    EXPECT_FALSE(twoClosed.closed());
    EXPECT_NEAR(twoClosed.length(), 2, 1e-4);
    // A query with a NaN coordinate has no nearest point, and the answer falls back to the start,
    // even on a valid path.
    EXPECT_EQ(Straight().ClosestPosition({nan, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace wb
