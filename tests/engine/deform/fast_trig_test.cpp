/*
 * Checks SinCos, which writes a sine and a cosine into its last two arguments, against the
 * double-precision library, at quarter turns, and for NaN and huge input.
 */
#include "engine/deform/fast_trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

TEST(SinCos, MatchesTheLibraryOverManyTurns) {
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.005f;  // -1000 to 1000
        float s, c;
        SinCos(x, s, c);
        // The library works in double on the already rounded float, so the tolerance covers the
        // error of SinCos and not the rounding of x.
        ASSERT_NEAR(s, std::sin(static_cast<double>(x)), 1e-6) << x;
        ASSERT_NEAR(c, std::cos(static_cast<double>(x)), 1e-6) << x;
    }
}

TEST(SinCos, IsExactAtZeroAndKeepsTheQuadrantSigns) {
    float s, c;
    SinCos(0.0f, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
    const float quarter = 1.57079633f;
    struct Case {
        float x, sine, cosine;
    };
    for (const Case& k : {Case{quarter, 1, 0}, Case{2 * quarter, 0, -1}, Case{3 * quarter, -1, 0},
                          Case{-quarter, -1, 0}, Case{-2 * quarter, 0, -1}}) {
        SinCos(k.x, s, c);
        EXPECT_NEAR(s, k.sine, 1e-6f) << k.x;
        EXPECT_NEAR(c, k.cosine, 1e-6f) << k.x;
    }
}

TEST(SinCos, ANaNGivesNaNAndHugeInputsStayFinite) {
    float s, c;
    SinCos(std::nanf(""), s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
    // Neighbouring floats near 1e30 lie many turns apart, so the test asks for finite results and
    // no particular value.
    SinCos(1e30f, s, c);
    EXPECT_TRUE(std::isfinite(s) && std::isfinite(c));
}

}  // namespace
}  // namespace wb
