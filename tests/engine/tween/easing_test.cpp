/*
 * Checks the easing curves behind Evaluate and the names behind EaseName. A table of reference
 * values fixes each curve at five points, and the other tests cover what a table cannot: exact
 * ends, progress outside 0 to 1, and how the In, Out and InOut forms of a family relate. The loops
 * cast plain integers to Ease, so they rely on values that run from 0 without gaps and on families
 * stored as In, Out, InOut after Linear. The last test checks names against that numbering.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace wb {
namespace {

// The reference values are doubles, so rounding in the table adds nothing noticeable to the error
// of the float result.
struct EaseRow {
    Ease ease;
    double at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Penner's published (t, b, c, d) equations with b = 0, c = 1, d = 1,
// evaluated at 30 digits outside this code base.
constexpr EaseRow kTable[] = {
    {Ease::Linear, {0.0, 0.250000000000, 0.500000000000, 0.750000000000, 1.00000000000}},
    {Ease::InSine, {0.0, 0.0761204674887, 0.292893218813, 0.617316567635, 1.00000000000}},
    {Ease::OutSine, {0.0, 0.382683432365, 0.707106781187, 0.923879532511, 1.00000000000}},
    {Ease::InOutSine, {0.0, 0.146446609407, 0.500000000000, 0.853553390593, 1.00000000000}},
    {Ease::InQuad, {0.0, 0.0625000000000, 0.250000000000, 0.562500000000, 1.00000000000}},
    {Ease::OutQuad, {0.0, 0.437500000000, 0.750000000000, 0.937500000000, 1.00000000000}},
    {Ease::InOutQuad, {0.0, 0.125000000000, 0.500000000000, 0.875000000000, 1.00000000000}},
    {Ease::InCubic, {0.0, 0.0156250000000, 0.125000000000, 0.421875000000, 1.00000000000}},
    {Ease::OutCubic, {0.0, 0.578125000000, 0.875000000000, 0.984375000000, 1.00000000000}},
    {Ease::InOutCubic, {0.0, 0.0625000000000, 0.500000000000, 0.937500000000, 1.00000000000}},
    {Ease::InQuart, {0.0, 0.00390625000000, 0.0625000000000, 0.316406250000, 1.00000000000}},
    {Ease::OutQuart, {0.0, 0.683593750000, 0.937500000000, 0.996093750000, 1.00000000000}},
    {Ease::InOutQuart, {0.0, 0.0312500000000, 0.500000000000, 0.968750000000, 1.00000000000}},
    {Ease::InQuint, {0.0, 0.000976562500000, 0.0312500000000, 0.237304687500, 1.00000000000}},
    {Ease::OutQuint, {0.0, 0.762695312500, 0.968750000000, 0.999023437500, 1.00000000000}},
    {Ease::InOutQuint, {0.0, 0.0156250000000, 0.500000000000, 0.984375000000, 1.00000000000}},
    {Ease::InExpo, {0.0, 0.00552427172802, 0.0312500000000, 0.176776695297, 1.00000000000}},
    {Ease::OutExpo, {0.0, 0.823223304703, 0.968750000000, 0.994475728272, 1.00000000000}},
    {Ease::InOutExpo, {0.0, 0.0156250000000, 0.500000000000, 0.984375000000, 1.00000000000}},
    {Ease::InCirc, {0.0, 0.0317541634481, 0.133974596216, 0.338562172234, 1.00000000000}},
    {Ease::OutCirc, {0.0, 0.661437827766, 0.866025403784, 0.968245836552, 1.00000000000}},
    {Ease::InOutCirc, {0.0, 0.0669872981078, 0.500000000000, 0.933012701892, 1.00000000000}},
    {Ease::InElastic, {0.0, -0.00552427172802, -0.0156250000000, 0.0883883476483, 1.00000000000}},
    {Ease::OutElastic, {0.0, 0.911611652352, 1.01562500000, 1.00552427173, 1.00000000000}},
    {Ease::InOutElastic, {0.0, 0.0119694444237, 0.500000000000, 0.988030555576, 1.00000000000}},
    {Ease::InBack, {0.0, -0.0641365625000, -0.0876975000000, 0.182590312500, 1.00000000000}},
    {Ease::OutBack, {0.0, 0.817409687500, 1.08769750000, 1.06413656250, 1.00000000000}},
    {Ease::InOutBack, {0.0, -0.0996818437500, 0.500000000000, 1.09968184375, 1.00000000000}},
    {Ease::InBounce, {0.0, 0.0273437500000, 0.234375000000, 0.527343750000, 1.00000000000}},
    {Ease::OutBounce, {0.0, 0.472656250000, 0.765625000000, 0.972656250000, 1.00000000000}},
    {Ease::InOutBounce, {0.0, 0.117187500000, 0.500000000000, 0.882812500000, 1.00000000000}},
};

TEST(Easing, MatchesThePublishedEquationsAtTheQuarterPoints) {
    // A new ease without a row fails to compile here and cannot go untested.
    static_assert(std::size(kTable) == kEaseCount, "one row per ease");
    // The quarter points are exact in float, so the curves are evaluated at just the t of the
    // table.
    constexpr float kT[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseRow& row : kTable) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Evaluate(row.ease, kT[i]), row.at[i], 2e-6)
                << EaseName(row.ease) << " at t = " << kT[i];
        }
    }
}

// Compared without tolerance, because some formulas miss their ends: a bare 2^(10(t - 1)) for
// InExpo gives about 0.00098 at t = 0, and OutExpo as 1 - 2^(-10t) gives about 0.99902 at t = 1.
TEST(Easing, EndsAreExact) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
    }
}

TEST(Easing, ProgressOutsideTheUnitRangeIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << EaseName(ease);
        // NaN compares false with every number, so a plain pair of range tests lets it through.
        // The rule here is that it counts as the start.
        EXPECT_EQ(Evaluate(ease, nan), 0.0f) << EaseName(ease);
    }
}

// Out is In turned half a turn about (0.5, 0.5), InOut joins the two halves
// without a jump and runs In at double speed; checked between the table's points.
TEST(Easing, FamiliesAreConsistentBetweenSamplePoints) {
    // Starts at 1 to pass over Linear, which has no family, then takes three at a time: 31 eases
    // make ten families.
    for (int family = 1; family < kEaseCount; family += 3) {
        const auto in = static_cast<Ease>(family);
        const auto out = static_cast<Ease>(family + 1);
        const auto inOut = static_cast<Ease>(family + 2);
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // For the quadratic pair at t = 0.25: InQuad(0.75) = 0.5625, and 1 - 0.5625 = 0.4375
            // is OutQuad(0.25).
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5) << EaseName(out) << " at " << t;
        }
        // The tolerance is wide because InOutCirc is vertical in the middle: 1e-6 to either side
        // of 0.5 it is already at about 0.499 and 0.501, a step of 0.002 with no real jump.
        EXPECT_NEAR(Evaluate(inOut, 0.5f - 1e-6f), Evaluate(inOut, 0.5f + 1e-6f), 5e-3) << EaseName(inOut);
        // Back and Elastic tune their InOut with their own overshoot and period.
        if (in != Ease::InBack && in != Ease::InElastic) {
            // The first half of InOut is In at twice the progress and half the height: InQuad(0.6)
            // / 2 = 0.36 / 2 = 0.18, the same as 2 * 0.3 * 0.3.
            EXPECT_NEAR(Evaluate(inOut, 0.3f), Evaluate(in, 0.6f) / 2, 1e-5) << EaseName(inOut);
        }
    }
}

// The row type that EnumEntries fills, one for each enum value.
struct Entry {
    std::string_view name;
    std::int64_t value;
};

TEST(Easing, NamesAreUniqueAndInEnumOrder) {
    // The Ease argument only selects the enum; its value is not looked at here. Being constexpr,
    // the list must be buildable at compile time.
    constexpr auto entries = EnumEntries<Entry>(Ease{});
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Position and value must agree, since the loops in the other tests turn an index straight
        // into an Ease.
        EXPECT_EQ(entries[i].value, static_cast<std::int64_t>(i));
        EXPECT_EQ(EaseName(static_cast<Ease>(i)), entries[i].name);
        // insert reports false in `second` when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(entries[i].name).second) << entries[i].name;
    }
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    // A value past the last ease gives an empty name and not a read beyond the list.
    EXPECT_EQ(EaseName(static_cast<Ease>(200)), "");
}

}  // namespace
}  // namespace wb
