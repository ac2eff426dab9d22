/*
 * Checks that NoiseModifier moves points by a repeatable pattern read at their base positions and
 * bounded on each axis by its strength. MakeNoise supplies a modifier with known settings and
 * Apply runs it on a copy of the base, so the shape after a changed setting can be compared with a
 * reference. Further tests use one modifier over several bases, and settings under which nothing
 * may move.
 */
#include "engine/deform/noise_modifier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_primitives.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

std::unique_ptr<NoiseModifier> MakeNoise(std::int32_t seed = 3) {
    auto noise = std::make_unique<NoiseModifier>();
    noise->SetSeed(seed);
    noise->SetScale(0.3f);
    // The strengths differ per axis, so the bounds checked per axis can expose a mix-up between
    // them.
    noise->SetStrength({0.05f, 0.1f, 0.02f});
    return noise;
}

// Starts the points at the base itself, as if no modifier had run before, and edits only the copy.
std::vector<vec3> Apply(NoiseModifier& noise, const std::vector<vec3>& base) {
    std::vector<vec3> points = base;
    noise.Apply(points, base);
    return points;
}

TEST(NoiseModifier, IsDeterministicBoundedByStrengthAndLeavesTheBase) {
    const Mesh sphere = MakeSphere(0.5f, 32, 16);
    const std::vector<vec3> base = sphere.Vertices();
    const auto first = Apply(*MakeNoise(), base);
    EXPECT_EQ(first, Apply(*MakeNoise(), base));
    EXPECT_EQ(base, sphere.Vertices());
    ASSERT_EQ(first.size(), base.size());
    // A modifier that did nothing would also stay within the bounds, so more than half of the
    // vertices must move by over 0.001.
    int moved = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const vec3 d = first[i] - base[i];
        EXPECT_LE(std::abs(d.x), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(d.y), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(d.z), 0.02f + 1e-6f);
        if (glm::length(d) > 1e-3f) ++moved;
    }
    EXPECT_GT(moved, static_cast<int>(base.size()) / 2);
    EXPECT_NE(first, Apply(*MakeNoise(4), base)) << "another seed, another shape";
}

TEST(NoiseModifier, EachSettingChangesTheShape) {
    const std::vector<vec3> base = MakeSphere(0.5f, 24, 12).Vertices();
    const auto reference = Apply(*MakeNoise(), base);
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, which keeps the table a
        // simple array.
        void (*change)(NoiseModifier&);
    };
    const Case cases[] = {
        {"scale", [](NoiseModifier& n) { n.SetScale(0.5f); }},
        {"phase", [](NoiseModifier& n) { n.SetPhase(1.3f); }},
        {"fractal", [](NoiseModifier& n) { n.SetFractal(true); }},
        {"strength",
         [](NoiseModifier& n) {
             n.SetStrength({0.1f, 0.1f, 0.1f});
         }},
        {"offset",
         [](NoiseModifier& n) {
             n.SetOffset({0.1f, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // A fresh modifier for each case keeps one change from carrying over into the next
        // comparison.
        auto noise = MakeNoise();
        c.change(*noise);
        EXPECT_NE(Apply(*noise, base), reference) << c.name;
    }
    // Frequency only matters together with a phase; roughness and
    // iterations only for fractal noise.
    auto fractal = MakeNoise();
    fractal->SetFractal(true);
    const auto fractalShape = Apply(*fractal, base);
    fractal->SetRoughness(0.8f);
    EXPECT_NE(Apply(*fractal, base), fractalShape);
    // Both counts are set explicitly, so the comparison of 2 with 3 does not depend on the default
    // number of iterations.
    fractal->SetIterations(2.0f);
    const auto twoOctaves = Apply(*fractal, base);
    fractal->SetIterations(3.0f);
    EXPECT_NE(Apply(*fractal, base), twoOctaves);
    auto phased = MakeNoise();
    phased->SetPhase(2.0f);
    const auto slow = Apply(*phased, base);
    phased->SetFrequency(1.0f);
    EXPECT_NE(Apply(*phased, base), slow);
}

TEST(NoiseModifier, ThePatternIsTakenAtTheBasePositions) {
    // Whatever came before in the stack, a vertex moves by the noise of its
    // base position.
    const std::vector<vec3> base = MakeSphere(0.5f, 16, 8).Vertices();
    std::vector<vec3> shifted = base;
    for (vec3& p : shifted) p += vec3(0.3f, -0.2f, 0.1f);
    auto noise = MakeNoise();
    // The points start shifted while the base stays put, so subtracting the shift leaves just the
    // displacement. No gizmo is set, which is why Displacement can take the base position
    // directly.
    std::vector<vec3> points = shifted;
    noise->Apply(points, base);
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_NEAR(glm::length(points[i] - shifted[i] - noise->Displacement(base[i])), 0.0f, 1e-6f);
}

TEST(NoiseModifier, AKeptPatternIsTakenAgainForANewBaseOrNewSettings) {
    // The same modifier over two bases with the same vertex count, then
    // with another strength: each result is the noise of its own base.
    const std::vector<vec3> first = MakeSphere(0.5f, 16, 8).Vertices();
    std::vector<vec3> second = first;
    // The positions change but the count does not, so a pattern kept on the strength of the vertex
    // count alone would give wrong results for this base.
    for (vec3& p : second) p = p * 1.7f + vec3(0.2f, 0.0f, -0.4f);
    auto noise = MakeNoise();
    noise->SetGizmoRotation({0, 30, 0});
    auto expectNoiseOf = [&](const std::vector<vec3>& base, const char* what) {
        std::vector<vec3> points = base;
        noise->Apply(points, base);
        const ModifierSpace s = noise->space();
        for (std::size_t i = 0; i < base.size(); ++i) {
            // The base point is taken into gizmo space to read the noise. The displacement comes
            // back through toMesh as a direction, without the gizmo position, and is then added to
            // the point in mesh space.
            const vec3 expected = base[i] + s.toMesh * noise->Displacement(s.ToLocal(base[i]));
            ASSERT_NEAR(glm::length(points[i] - expected), 0.0f, 1e-5f) << what << " " << i;
        }
    };
    expectNoiseOf(first, "first base");
    expectNoiseOf(first, "first base again");
    expectNoiseOf(second, "second base");
    // The base stays the same here, so the new strength is the one thing that tells the modifier
    // its earlier result no longer fits.
    noise->SetStrength({0.3f, 0.0f, 0.1f});
    expectNoiseOf(second, "new strength");
}

TEST(NoiseModifier, NoStrengthOrNoScaleLeavesThePointsAlone) {
    const std::vector<vec3> base = MakeSphere(0.5f, 16, 8).Vertices();
    for (float scale : {0.0f, -1.0f, std::nanf("")}) {
        auto noise = MakeNoise();
        noise->SetScale(scale);
        // Equality is exact: with such a scale the points may not pick up even a rounding error.
        EXPECT_EQ(Apply(*noise, base), base) << scale;
    }
    auto still = MakeNoise();
    still->SetStrength(vec3(0.0f));
    EXPECT_EQ(Apply(*still, base), base);
}

}  // namespace
}  // namespace wb::test
