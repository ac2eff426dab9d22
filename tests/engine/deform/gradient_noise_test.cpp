/*
 * Checks GradientNoise, its three-channel form GradientNoise3 and the octave sum FractalNoise3 by
 * their properties instead of stored values: zero on the lattice, magnitude at most one,
 * repeatable per seed, smooth, and finite for odd input. All tests but the last walk the fixed
 * points from Samples, so a failure repeats with the same input.
 */
#include "engine/deform/gradient_noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

// Points spread over a few cells, off the lattice.
std::vector<vec3> Samples() {
    std::vector<vec3> out;
    for (int i = 0; i < 2000; ++i) {
        const float t = static_cast<float>(i);
        // x stays within 7.3 of zero, y runs from -7.1 to 3.1 and z climbs from -9 to about 17, so
        // cells on both sides of zero are visited.
        out.emplace_back(std::sin(t * 0.37f) * 7.3f, std::cos(t * 0.91f) * 5.1f - 2.0f, t * 0.013f - 9.0f);
    }
    return out;
}

TEST(GradientNoise, IsZeroOnTheLatticeAndBoundedBetween) {
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) {
            const vec3 lattice(static_cast<float>(x), 2.0f, static_cast<float>(z));
            EXPECT_EQ(GradientNoise(lattice, 7), 0.0f);
            EXPECT_EQ(GradientNoise3(lattice, 7), vec3(0.0f));
        }
    // A function that returned zero everywhere would pass the bounds below, so the largest
    // magnitude is tracked too.
    float largest = 0.0f;
    for (const vec3& p : Samples()) {
        const float n = GradientNoise(p, 11);
        const vec3 n3 = GradientNoise3(p, 11);
        ASSERT_LE(std::abs(n), 1.0f);
        ASSERT_LE(std::abs(n3.x), 1.0f);
        ASSERT_LE(std::abs(n3.y), 1.0f);
        ASSERT_LE(std::abs(n3.z), 1.0f);
        largest = std::max(largest, std::abs(n));
    }
    EXPECT_GT(largest, 0.3f) << "the noise has some amplitude";
}

TEST(GradientNoise, IsTheSameForTheSameSeedAndDiffersBetweenSeedsAndChannels) {
    int differentSeeds = 0, differentChannels = 0;
    for (const vec3& p : Samples()) {
        const vec3 a = GradientNoise3(p, 5);
        EXPECT_EQ(a, GradientNoise3(p, 5));
        EXPECT_EQ(GradientNoise(p, 5), GradientNoise(p, 5));
        if (a != GradientNoise3(p, 6)) ++differentSeeds;
        if (a.x != a.y && a.y != a.z) ++differentChannels;
    }
    // The floor of 1900 out of 2000 points leaves room for values that coincide by chance.
    EXPECT_GT(differentSeeds, 1900);
    EXPECT_GT(differentChannels, 1900);
}

TEST(GradientNoise, VariesSmoothly) {
    const float step = 1e-3f;
    for (const vec3& p : Samples()) {
        const vec3 a = GradientNoise3(p, 3);
        // The offset is step * sqrt(3) long, and the second sqrt(3) in the bound allows for three
        // channels: 10 * 0.001 * 3 = 0.03.
        const vec3 b = GradientNoise3(p + vec3(step, -step, step), 3);
        // The gradient of improved noise stays well below 10 per unit.
        ASSERT_LT(glm::length(a - b), 10.0f * step * std::sqrt(3.0f) * std::sqrt(3.0f));
    }
}

TEST(GradientNoise, FractalSumsStayBoundedAndOneOctaveIsThePlainNoise) {
    for (const vec3& p : Samples()) {
        EXPECT_EQ(FractalNoise3(p, 9, 1.0f, 0.5f), GradientNoise3(p, 9));
        const vec3 f = FractalNoise3(p, 9, 6.0f, 1.0f);
        ASSERT_LE(std::abs(f.x), 1.0f);
        ASSERT_LE(std::abs(f.y), 1.0f);
        ASSERT_LE(std::abs(f.z), 1.0f);
    }
    // A fractional count lies between the two whole counts around it.
    const vec3 p(0.3f, 1.7f, -2.2f);
    const vec3 two = FractalNoise3(p, 9, 2.0f, 0.5f), three = FractalNoise3(p, 9, 3.0f, 0.5f);
    const vec3 between = FractalNoise3(p, 9, 2.5f, 0.5f);
    // Either whole count may give the larger value in a channel, so each channel is sorted on its
    // own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(between[i], std::min(two[i], three[i]) - 1e-6f);
        EXPECT_LE(between[i], std::max(two[i], three[i]) + 1e-6f);
    }
}

TEST(GradientNoise, OddInputsGiveFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    // Floats as large as 3e7 have no fractional part, while infinity and NaN lie in no cell at
    // all.
    for (const vec3& p : {vec3(1e9f, -1e9f, 3e7f), vec3(inf, 0, 0), vec3(std::nanf(""), 1, 2)}) {
        const vec3 n = GradientNoise3(p, 1);
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        EXPECT_TRUE(std::isfinite(FractalNoise3(p, 1, 4.0f, 0.7f).x));
    }
}

}  // namespace
}  // namespace wb
