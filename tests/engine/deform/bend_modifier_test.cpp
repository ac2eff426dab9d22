/*
 * Checks the geometry a BendModifier gives, largely by bending a flat strip and comparing points
 * with a quarter circle worked out by hand. A test builds a strip, sets the modifier and passes a
 * copy of the vertices together with the untouched base through Apply; the results are read back
 * by station and column with StripVertex. The parameterized suites cover which way a bar goes for
 * an axis and direction, and how parts outside the limits follow. The last two tests need no
 * circle: they cover settings that must leave the points as they were, and the revision counter
 * that setters move.
 */
#include "engine/deform/bend_modifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

constexpr float kLength = 2.0f;
// With a length of 2 the stations lie 1/32 apart, so the z values sampled in the limit cases
// (0.25, 1 and 2) fall exactly on stations 8, 32 and 64.
constexpr int kBendStations = 64;

std::vector<vec3> Apply(BendModifier& bend, const Mesh& mesh) {
    // The copy is what gets bent. The mesh's own vertices go in as the undeformed base, index for
    // index, and stay unchanged for later comparison.
    std::vector<vec3> points = mesh.Vertices();
    bend.Apply(points, mesh.Vertices());
    return points;
}

// Angle in degrees by which the strip's cross-section at a station turned
// within the xz plane (the plane a Z bend at direction 0 bends in).
float CrossSectionTurn(const std::vector<vec3>& points, int station) {
    const vec3 across = points[StripVertex(station, 2)] - points[StripVertex(station, 0)];
    // z is negated so that a turn from +x towards -z counts as positive. A bar along +z bent by 90
    // degrees towards +x takes the across vector from +x to -z, and atan2(1, 0) gives 90. The
    // result wraps at 180, so this suits turns of less than half a circle.
    return Degrees(std::atan2(-across.z, across.x));
}

TEST(BendModifier, NinetyDegreesTurnTheEndOfAStraightBarByNinety) {
    const Mesh strip = MakeStrip(kLength, kBendStations);
    BendModifier bend;
    bend.SetAngle(90.0f);
    const auto points = Apply(bend, strip);

    EXPECT_NEAR(CrossSectionTurn(points, 0), 0.0f, 1e-3f) << "the fixed end does not turn";
    EXPECT_NEAR(CrossSectionTurn(points, kBendStations), 90.0f, 1e-2f);
    // The last stretch of the centre line now runs along +x.
    const vec3 tangent =
        glm::normalize(points[StripVertex(kBendStations, 1)] - points[StripVertex(kBendStations - 1, 1)]);
    // The tangent is a chord between the last two stations and lags the true end direction by half
    // a station's turn, 90 / 64 / 2 or about 0.7 degrees; hence the tolerance of a whole degree.
    // The clamp keeps rounding from handing acos a value above 1, which would give NaN.
    EXPECT_NEAR(Degrees(std::acos(std::clamp(tangent.x, -1.0f, 1.0f))), 0.0f, 1.0f);
    // A quarter circle of the bar's length: radius 2 / (pi / 2).
    const float radius = kLength / (kPi / 2.0f);
    const vec3 end = points[StripVertex(kBendStations, 1)];
    // The circle's centre lies at x = radius, z = 0, so a quarter turn from the origin ends at x =
    // z = radius, about 1.273.
    EXPECT_NEAR(end.x, radius, 1e-4f);
    EXPECT_NEAR(end.y, 0.0f, 1e-6f);
    EXPECT_NEAR(end.z, radius, 1e-4f);
    // Chords are a little shorter than the arc they span. At 1.4 degrees per station the loss is
    // about 1 part in 40000, far inside the tolerance of 1 in 1000.
    float centreLine = 0.0f;
    for (int s = 0; s < kBendStations; ++s)
        centreLine += glm::length(points[StripVertex(s + 1, 1)] - points[StripVertex(s, 1)]);
    EXPECT_NEAR(centreLine, kLength, kLength * 1e-3f) << "bending does not stretch the centre line";
}

TEST(BendModifier, ABarCentredOnTheBendCentreBendsBothHalves) {
    Mesh strip = MakeStrip(kLength, kBendStations);
    std::vector<vec3> centred = strip.Vertices();
    // z now runs from -1 to 1, which puts station 32 on the origin, the centre of a bend with no
    // offset set. The 90 degrees are shared by both halves, so the ends turn by 45 and -45.
    for (vec3& p : centred) p.z -= kLength / 2.0f;
    strip.SetVertices(centred);
    BendModifier bend;
    bend.SetAngle(90.0f);
    const auto points = Apply(bend, strip);
    EXPECT_NEAR(CrossSectionTurn(points, kBendStations / 2), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(points[StripVertex(kBendStations / 2, 1)]), 0.0f, 1e-6f) << "the centre stays";
    EXPECT_NEAR(CrossSectionTurn(points, kBendStations), 45.0f, 1e-2f);
    EXPECT_NEAR(CrossSectionTurn(points, 0), -45.0f, 1e-2f);
}

// along and towards are unit vectors at right angles; both the way the strip is laid and the
// expected end are derived from them.
struct TowardsCase {
    const char* name;
    DeformAxis axis;
    float direction;
    float angle;
    vec3 along;    // the bar's direction
    vec3 towards;  // where its end should go
};

void PrintTo(const TowardsCase& c, std::ostream* os) {
    *os << c.name;
}

class BendTowards : public ::testing::TestWithParam<TowardsCase> {};

TEST_P(BendTowards, TheEndGoesWhereAxisAndDirectionSay) {
    const TowardsCase& c = GetParam();
    // The strip laid along the case's axis.
    const Mesh strip = MakeStrip(kLength, kBendStations);
    // The width is laid along the normal of the plane the bar should bend in, z cross x = y for
    // the first case. The centre line has p.x = 0, so it lies purely along the bar.
    const vec3 across = glm::cross(c.along, c.towards);
    std::vector<vec3> laid;
    for (const vec3& p : strip.Vertices()) laid.push_back(c.along * p.z + across * p.x);
    BendModifier bend;
    bend.SetAxis(c.axis);
    bend.SetDirection(c.direction);
    bend.SetAngle(c.angle);
    std::vector<vec3> points = laid;
    bend.Apply(points, laid);
    const float radius = kLength / (kPi / 2.0f);
    // The end sits one radius along the bar and one radius to the side. This holds because each
    // case bends by 90 degrees, with the sign already expressed in towards; a case with another
    // angle would need a different formula.
    const vec3 expected = c.along * radius + c.towards * radius;
    const vec3 end = points[StripVertex(kBendStations, 1)];
    EXPECT_NEAR(glm::length(end - expected), 0.0f, 1e-3f)
        << "end at " << end.x << ", " << end.y << ", " << end.z;
}

// At direction 0 the bend goes to the next axis in cyclic order: Z to +x, X to +y, Y to +z.
// Direction turns that plane about the bar, and a negative angle ends up where a direction of 180
// does.
INSTANTIATE_TEST_SUITE_P(
    AxesAndDirections, BendTowards,
    ::testing::Values(
        TowardsCase{"z_bar_to_plus_x", DeformAxis::Z, 0.0f, 90.0f, {0, 0, 1}, {1, 0, 0}},
        TowardsCase{"z_bar_turned_90_to_plus_y", DeformAxis::Z, 90.0f, 90.0f, {0, 0, 1}, {0, 1, 0}},
        TowardsCase{"z_bar_turned_180_to_minus_x", DeformAxis::Z, 180.0f, 90.0f, {0, 0, 1}, {-1, 0, 0}},
        TowardsCase{"negative_angle_to_minus_x", DeformAxis::Z, 0.0f, -90.0f, {0, 0, 1}, {-1, 0, 0}},
        TowardsCase{"x_bar_to_plus_y", DeformAxis::X, 0.0f, 90.0f, {1, 0, 0}, {0, 1, 0}},
        TowardsCase{"y_bar_to_plus_z", DeformAxis::Y, 0.0f, 90.0f, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    float lower, upper;
    float sampleZ;  // a station of the strip's centre line
    vec3 expected;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class BendLimits : public ::testing::TestWithParam<LimitCase> {};

// 90 degrees over a stretch of length l have the radius l / (pi / 2).
constexpr float RadiusFor(float stretch) {
    // A stretch of 1 gives about 0.637, one of 0.5 about 0.318.
    return stretch / (3.14159265358979323846f / 2.0f);
}

TEST_P(BendLimits, PartsOutsideTheLimitsFollowRigidly) {
    const LimitCase& c = GetParam();
    const Mesh strip = MakeStrip(kLength, kBendStations);
    BendModifier bend;
    bend.SetAngle(90.0f);
    // The whole 90 degrees are spent between the limits, so a shorter stretch curves more tightly
    // instead of turning less.
    bend.SetLimits(true, c.lower, c.upper);
    const auto points = Apply(bend, strip);
    // Turns a height into a station index, for example 0.25 / 2 * 64 = 8. Rounding absorbs float
    // error; a sampleZ between stations would be checked against the nearest station's point.
    const int station = static_cast<int>(std::lround(c.sampleZ / kLength * kBendStations));
    const vec3 p = points[StripVertex(station, 1)];
    EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-4f) << "at " << p.x << ", " << p.y << ", " << p.z;
}

// In past_a_raised_stretch the curve starts at z = 0.5 and ends at x = 0.318, z = 0.818. The
// remaining unit of strip, from z = 1 to 2, then runs straight along +x and brings the end to x =
// 1.318.
INSTANTIATE_TEST_SUITE_P(
    Cases, BendLimits,
    ::testing::Values(
        // Bent between 0 and 1: z = 1 ends the quarter circle, z = 2 runs on along +x.
        LimitCase{"end_of_the_bent_stretch", 0.0f, 1.0f, 1.0f, {RadiusFor(1.0f), 0, RadiusFor(1.0f)}},
        LimitCase{"past_the_upper_limit", 0.0f, 1.0f, 2.0f, {RadiusFor(1.0f) + 1.0f, 0, RadiusFor(1.0f)}},
        LimitCase{"limits_given_the_other_way_round",
                  1.0f,
                  0.0f,
                  2.0f,
                  {RadiusFor(1.0f) + 1.0f, 0, RadiusFor(1.0f)}},
        // Both limits above the centre: the lower one is the fixed point.
        LimitCase{"below_a_raised_stretch_stays", 0.5f, 1.0f, 0.25f, {0, 0, 0.25f}},
        LimitCase{
            "past_a_raised_stretch", 0.5f, 1.0f, 2.0f, {RadiusFor(0.5f) + 1.0f, 0, 0.5f + RadiusFor(0.5f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BendModifier, TheRigidPartKeepsItsShape) {
    const Mesh strip = MakeStrip(kLength, kBendStations);
    BendModifier bend;
    bend.SetAngle(70.0f);
    bend.SetLimits(true, 0.0f, 0.8f);
    const auto points = Apply(bend, strip);
    // 0.8 / 2 * 64 = 25.6, so station 26 is the first past the upper limit; station 25 still lies
    // on the curve and would not keep its distances.
    const int first = static_cast<int>(std::ceil(0.8f / kLength * kBendStations));
    const auto& base = strip.Vertices();
    for (int s = first; s <= kBendStations; ++s) {
        for (int c = 0; c < 3; ++c) {
            // Distances to two fixed vertices of the rigid part are kept.
            for (std::size_t anchor : {StripVertex(first, 0), StripVertex(kBendStations, 2)}) {
                // Distances are compared instead of positions, so the check holds wherever the
                // rigid part ends up.
                const float before = glm::length(base[StripVertex(s, c)] - base[anchor]);
                const float after = glm::length(points[StripVertex(s, c)] - points[anchor]);
                EXPECT_NEAR(after, before, 1e-4f);
            }
        }
    }
    // Kept distances say nothing about the angle, so the full 70 degrees are checked separately.
    EXPECT_NEAR(CrossSectionTurn(points, kBendStations), 70.0f, 1e-2f);
}

TEST(BendModifier, NothingToBendLeavesThePointsAlone) {
    const Mesh strip = MakeStrip(kLength, kBendStations);
    struct Case {
        float angle;
        bool limited;
        float lower, upper;
    };
    for (const Case& c :
         {Case{0.0f, false, 0, 0}, Case{90.0f, true, 0.5f, 0.5f}, Case{90.0f, true, 0.0f, 0.0f}}) {
        BendModifier bend;
        bend.SetAngle(c.angle);
        bend.SetLimits(c.limited, c.lower, c.upper);
        // Equality is exact, not within a tolerance. The two limited cases have a stretch of
        // length zero, where the radius would be zero too, and the points must still come back
        // untouched.
        EXPECT_EQ(Apply(bend, strip), strip.Vertices()) << "angle " << c.angle << " limits " << c.lower;
    }
}

TEST(BendModifier, SettingsMarkTheModifierChangedOnlyWhenTheyChange) {
    BendModifier bend;
    const auto start = bend.revision();
    // Zero and Z are the values a new BendModifier starts with, and the test depends on that: with
    // other defaults these two calls would count as changes.
    bend.SetAngle(0.0f);
    bend.SetAxis(DeformAxis::Z);
    EXPECT_EQ(bend.revision(), start) << "same values are no change";
    bend.SetAngle(10.0f);
    EXPECT_GT(bend.revision(), start);
    // Taken anew after the angle change, so the last check sees only growth caused by the setters
    // that follow.
    const auto after = bend.revision();
    bend.SetDirection(5.0f);
    bend.SetLimits(true, -1.0f, 1.0f);
    bend.SetOffset({0, 0, 1});
    EXPECT_GT(bend.revision(), after);
}

}  // namespace
}  // namespace wb::test
