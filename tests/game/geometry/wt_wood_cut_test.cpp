/*
 * Checks how a chisel outline cuts the half profile of a turned bar. The profile is a list of
 * points that starts on the axis, at y = 0, follows the outer surface on the negative side and
 * returns to the axis. Most tests take a fresh bar, apply one or more cuts through the Cut helper
 * and compare the whole point list. They cover notches, the thinning of crowded points, severed
 * ends, which go to contour_DEL, refused cuts, and the change between the bar's own coordinates
 * and the working plane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/geometry/wt_wood_profile.h"
#include "tests/game/geometry/chisel_outline.h"

namespace wb {
namespace {

using testing::ChiselOutline;
using Profile = std::vector<vec2>;

const vec3 kOrigin(0.0f);

// Compares point by point, so the order and the starting point count too. The sizes are asserted
// first because the loop indexes both lists.
void ExpectProfile(const Profile& actual, const Profile& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

WTWoodProfile FreshBar() {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    return bar;
}

// The chisel is given in working-plane coordinates and the bar by its world position. A false
// result means that the cut was refused.
bool Cut(WTWoodProfile& bar, vec2 chiselPosition, vec2 chiselSize, const vec3& barPosition = kOrigin) {
    std::vector<vec2> outline = ChiselOutline(chiselPosition, chiselSize);
    return bar.CutContour(outline, barPosition);
}

// The notch from a chisel at (0, -0.8) with size (0.1, 0.5): 0.1 is half the width, so x runs from
// -0.1 to 0.1, and the tip reaches -0.8 + 0.5 = -0.3, which is 0.1 deep into a surface at -0.4.
const Profile kFirstNotch{{-0.8f, 0},    {-0.8f, -0.4f}, {-0.1f, -0.4f}, {-0.1f, -0.3f},
                          {0.1f, -0.3f}, {0.1f, -0.4f},  {0.8f, -0.4f},  {0.8f, 0}};

TEST(WTWoodCut, FreshBarIsTheCounterClockwiseRectangle) {
    WTWoodProfile bar = FreshBar();
    ExpectProfile(bar.Contour(), {{-0.8f, 0}, {-0.8f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0}});
    EXPECT_EQ(bar.BarSize(), vec2(0.8f, 0.4f));
    EXPECT_EQ(bar.GetPlaneType(), WTWoodProfile::PlaneType::PlaneXZ);
}

TEST(WTWoodCut, FirstWorkedCutMakesANotch) {
    WTWoodProfile bar = FreshBar();
    ASSERT_TRUE(Cut(bar, {0.0f, -0.8f}, {0.1f, 0.5f}));
    ExpectProfile(bar.Contour(), kFirstNotch);
    // The tip stays 0.3 away from the axis, so nothing is severed.
    EXPECT_TRUE(bar.contour_DEL.empty());
}

TEST(WTWoodCut, SecondNotchBesideTheFirst) {
    WTWoodProfile bar = FreshBar();
    ASSERT_TRUE(Cut(bar, {0.0f, -0.8f}, {0.1f, 0.5f}));
    // The tip reaches -0.85 + 0.5 = -0.35 between x = 0.3 and 0.5. The surface left between the
    // notches is 0.2 wide, more than the thinning distance, so no corner has both neighbours close
    // and all points stay.
    ASSERT_TRUE(Cut(bar, {0.4f, -0.85f}, {0.1f, 0.5f}));
    ExpectProfile(bar.Contour(), {{-0.8f, 0},
                                  {-0.8f, -0.4f},
                                  {-0.1f, -0.4f},
                                  {-0.1f, -0.3f},
                                  {0.1f, -0.3f},
                                  {0.1f, -0.4f},
                                  {0.3f, -0.4f},
                                  {0.3f, -0.35f},
                                  {0.5f, -0.35f},
                                  {0.5f, -0.4f},
                                  {0.8f, -0.4f},
                                  {0.8f, 0}});
}

TEST(WTWoodCut, CrowdedCornerIsThinnedWhereTheRuleReachesItFirst) {
    // The notch at x = 0.28 leaves (0.1, -0.4) 0.1 from (0.1, -0.3) (0.099999994
    // in single precision) and 0.08 from (0.18, -0.4): the clean-up pass meets
    // it first and removes it, after which (0.18, -0.4) is no longer crowded.
    WTWoodProfile bar = FreshBar();
    ASSERT_TRUE(Cut(bar, {0.0f, -0.8f}, {0.1f, 0.5f}));
    // This notch runs from x = 0.18 to 0.38. Once (0.1, -0.4) is gone, (0.18, -0.4) has its
    // previous neighbour at (0.1, -0.3), about 0.128 away, and so it stays.
    ASSERT_TRUE(Cut(bar, {0.28f, -0.85f}, {0.1f, 0.5f}));
    ExpectProfile(bar.Contour(), {{-0.8f, 0},
                                  {-0.8f, -0.4f},
                                  {-0.1f, -0.4f},
                                  {-0.1f, -0.3f},
                                  {0.1f, -0.3f},
                                  {0.18f, -0.4f},
                                  {0.18f, -0.35f},
                                  {0.38f, -0.35f},
                                  {0.38f, -0.4f},
                                  {0.8f, -0.4f},
                                  {0.8f, 0}});
}

TEST(WTWoodCut, APointExactlyTheThinningDistanceFromBothNeighboursIsThinned) {
    // (0.1, -0.2) lies exactly 0.1f from (0, -0.2) and from (0.1, -0.1) in
    // single precision (0.2f is 2 x 0.1f): the limit is inclusive. Any cut
    // runs the clean-up over the whole profile.
    const vec2 crowded(0.1f, -0.2f);
    WTWoodProfile bar = FreshBar();
    bar.SetContour({{-0.8f, 0},
                    {-0.8f, -0.4f},
                    {-0.2f, -0.4f},
                    {0, -0.2f},
                    crowded,
                    {0.1f, -0.1f},
                    {0.8f, -0.1f},
                    {0.8f, 0}});
    // Makes sure that the points really sit on the limit. If rounding moved them off it, the test
    // would say nothing about the inclusive comparison.
    ASSERT_EQ(glm::distance(vec2(0, -0.2f), crowded), 0.1f);
    ASSERT_EQ(glm::distance(crowded, vec2(0.1f, -0.1f)), 0.1f);
    // The blade works between x = -0.6 and -0.4, far from the crowded point, so only the clean-up
    // can have removed that point.
    ASSERT_TRUE(Cut(bar, {-0.5f, -0.8f}, {0.1f, 0.5f}));
    ExpectProfile(bar.Contour(), {{-0.8f, 0},
                                  {-0.8f, -0.4f},
                                  {-0.6f, -0.4f},
                                  {-0.6f, -0.3f},
                                  {-0.4f, -0.3f},
                                  {-0.4f, -0.4f},
                                  {-0.2f, -0.4f},
                                  {0, -0.2f},
                                  {0.1f, -0.1f},
                                  {0.8f, -0.1f},
                                  {0.8f, 0}});
}

TEST(WTWoodCut, ACutThroughTheAxisSeversTheFartherPart) {
    WTWoodProfile bar = FreshBar();
    // The tip reaches -0.48 + 0.5 = 0.02, past the axis, and the slot runs from x = 0.45 to 0.55.
    // The bar keeps the left part, 1.25 long, and the right end, 0.25 long, becomes the severed
    // piece.
    ASSERT_TRUE(Cut(bar, {0.5f, -0.48f}, {0.05f, 0.5f}));
    ExpectProfile(bar.Contour(), {{-0.8f, 0}, {-0.8f, -0.4f}, {0.45f, -0.4f}, {0.45f, 0}});
    ASSERT_EQ(bar.contour_DEL.size(), 1u);
    ExpectProfile(bar.contour_DEL[0], {{0.55f, 0}, {0.55f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0}});
}

TEST(WTWoodCut, SeveredEndsAreOnTheAxisExactly) {
    // The blade stops 0.005 short of the axis: within the 0.01 that severs, but
    // not on it. Both the kept bar and the piece must end on the axis itself,
    // or the end cap's centre would sit off the axis.
    WTWoodProfile bar = FreshBar();
    const vec3 barPosition(0.0f, 0.0f, 0.25f);  // axis coordinate 0.25 in the working plane
    // The slot from x = -0.55 to -0.45 now severs the left end, so the kept profile starts at the
    // cut. Both profiles are relative to the bar, with the axis at y = 0 and not at 0.25.
    ASSERT_TRUE(Cut(bar, {-0.5f, 0.25f - 0.505f}, {0.05f, 0.5f}, barPosition));
    ASSERT_EQ(bar.contour_DEL.size(), 1u);
    const Profile& kept = bar.Contour();
    ASSERT_GE(kept.size(), 3u);
    // Compared exactly, since a leftover of 0.005 is what this test is meant to catch.
    EXPECT_EQ(kept.front().y, 0.0f);
    EXPECT_EQ(kept.back().y, 0.0f);
    EXPECT_NEAR(kept.front().x, -0.45f, 1e-5f);
    EXPECT_EQ(bar.contour_DEL[0].front().y, 0.0f);
    EXPECT_EQ(bar.contour_DEL[0].back().y, 0.0f);
    EXPECT_NEAR(bar.contour_DEL[0].back().x, -0.55f, 1e-5f);
    EXPECT_EQ(bar.contour_DEL[0].front(), vec2(-0.8f, 0.0f));
}

struct RefusedCase {
    const char* name;
    vec2 position, size;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class WTWoodRefusedCut : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WTWoodRefusedCut, ChangesNothing) {
    WTWoodProfile bar = FreshBar();
    // The bar is notched first, so a refused cut must preserve earlier work and not just a fresh
    // rectangle.
    ASSERT_TRUE(Cut(bar, {0.0f, -0.8f}, {0.1f, 0.5f}));
    EXPECT_FALSE(Cut(bar, GetParam().position, GetParam().size));
    ExpectProfile(bar.Contour(), kFirstNotch);
}

// In the first case the tip ends at -0.9 + 0.5 = -0.4, right on the surface, and would remove
// nothing. In the second the blade starts at x = 2.9, while the bar ends at 0.8. In the third it
// lies between y = -0.3 and -0.2 and never crosses the profile.
INSTANTIATE_TEST_SUITE_P(
    Cases, WTWoodRefusedCut,
    ::testing::Values(RefusedCase{"tip just touches the outer surface", {0.5f, -0.9f}, {0.1f, 0.5f}},
                      RefusedCase{"far from the bar", {3.0f, -0.8f}, {0.1f, 0.5f}},
                      RefusedCase{"wholly inside the wood", {-0.5f, -0.3f}, {0.05f, 0.1f}}));

TEST(WTWoodCut, UndercutIsFlattenedToAVerticalStep) {
    // A blade whose tip leans left under the wood: no profile point may lie left of its predecessor.
    WTWoodProfile bar = FreshBar();
    std::vector<vec2> outline = ChiselOutline({0.0f, -0.8f}, {0.1f, 0.5f}, {{-0.2f, 0.55f}});
    ASSERT_TRUE(bar.CutContour(outline, kOrigin));
    const Profile& p = bar.Contour();
    // Equal x is allowed, because the sides of a notch are vertical steps.
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GE(p[i].x, p[i - 1].x) << "point " << i;
}

TEST(WTWoodCut, ProfileInvariantsHoldAfterCuts) {
    WTWoodProfile bar = FreshBar();
    const vec2 cuts[] = {{-0.6f, -0.85f}, {-0.3f, -0.82f}, {0.2f, -0.9f}, {0.6f, -0.83f}};
    // The third cut only touches the surface, -0.9 + 0.5 = -0.4, so the results are not asserted:
    // the rules below must hold whether a cut was made or refused.
    for (vec2 c : cuts) Cut(bar, c, {0.07f, 0.5f});
    const Profile& p = bar.Contour();
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p.front().y, 0.0f);
    EXPECT_NEAR(p.back().y, 0.0f, 1e-6f);
    for (std::size_t i = 1; i < p.size(); ++i) {
        EXPECT_GE(p[i].x, p[i - 1].x);
        // Neighbouring points must differ, or the profile would hold an edge without length.
        EXPECT_FALSE(Expantions::Equals(p[i], p[i - 1]));
    }
    // Crowded points survive only among the first two and the last two.
    for (std::size_t i = 2; i + 2 < p.size(); ++i) {
        EXPECT_FALSE(glm::distance(p[i - 1], p[i]) <= 0.1f && glm::distance(p[i], p[i + 1]) <= 0.1f) << i;
    }
}

TEST(WTWoodCut, PlaneProfileIsCounterClockwiseWhateverTheLocalOrder) {
    WTWoodProfile bar;
    const Profile clockwise{{0.8f, 0}, {0.8f, -0.4f}, {-0.8f, -0.4f}, {-0.8f, 0}};
    bar.SetContour(clockwise);
    // The bar's position gives the offset (1, 2) in the XZ plane and y = 5 is dropped, so (-0.8,
    // 0) becomes (0.2, 2). The plane profile is reversed to run counter-clockwise, while the local
    // one keeps its order.
    bar.GetAllContour({1.0f, 5.0f, 2.0f});
    EXPECT_FALSE(Expantions::HasСlockwise(bar.AllContour()));
    ExpectProfile(bar.AllContour(), {{0.2f, 2}, {0.2f, 1.6f}, {1.8f, 1.6f}, {1.8f, 2}});
    ExpectProfile(bar.Contour(), clockwise);
}

TEST(WTWoodCut, PlaneOffsetFollowsThePlaneType) {
    using PT = WTWoodProfile::PlaneType;
    const vec3 p(1, 2, 3);
    EXPECT_EQ(WTWoodProfile::PlaneOffset(PT::PlaneXY, p), vec2(1, 2));
    EXPECT_EQ(WTWoodProfile::PlaneOffset(PT::PlaneXZ, p), vec2(1, 3));
    // A value outside the enum gives no offset.
    EXPECT_EQ(WTWoodProfile::PlaneOffset(static_cast<PT>(7), p), vec2(0, 0));
    // The axis coordinate is the second component of the plane offset: y in the XY plane, z in the
    // XZ plane.
    EXPECT_EQ(WTWoodProfile::AxisCoordinate(PT::PlaneXY, p), 2.0f);
    EXPECT_EQ(WTWoodProfile::AxisCoordinate(PT::PlaneXZ, p), 3.0f);
}

TEST(WTWoodCut, ABarAwayFromTheOriginCutsTheSame) {
    WTWoodProfile bar = FreshBar();
    const vec3 at(2.0f, -7.0f, 1.5f);
    // The chisel is moved by the bar's x and z, from (0, -0.8) to (2, 0.7); the height -7 plays no
    // part. The profile is stored relative to the bar, so it equals the notch made at the origin.
    ASSERT_TRUE(Cut(bar, {2.0f, 1.5f - 0.8f}, {0.1f, 0.5f}, at));
    ExpectProfile(bar.Contour(), kFirstNotch);
}

}  // namespace
}  // namespace wb
