/*
 * Checks a push away from a centre that can fade with distance, first on single points with known
 * results and then on a whole sphere. A case sets an amount and a fall-off per axis, sends one
 * point through Apply and compares it with the point moved along its direction from the centre.
 * Fade states the expected curve independently, so the expected values do not come from the
 * modifier itself.
 */
#include "engine/deform/bulge_modifier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_primitives.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

std::vector<vec3> Apply(BulgeModifier& bulge, const std::vector<vec3>& base) {
    std::vector<vec3> points = base;
    bulge.Apply(points, base);
    return points;
}

float Fade(float distance, float falloff) {
    // The weight is 1 at the centre and 0 from the fall-off outwards. Half way it is 0.75 * 0.75 =
    // 0.5625, so an amount of 0.2 moves the point at 0.5 to 0.6125. The fall-off must not be zero
    // here; cases without a fade write their expected point directly.
    const float t = distance / falloff;
    return t >= 1.0f ? 0.0f : (1.0f - t * t) * (1.0f - t * t);
}

struct BulgeCase {
    const char* name;
    vec3 amount;
    vec3 falloff;
    bool link;
    vec3 point;
    vec3 expected;
};

void PrintTo(const BulgeCase& c, std::ostream* os) {
    *os << c.name;
}

class BulgeCases : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeCases, MovesAwayFromTheCentreByAmountAndFade) {
    const BulgeCase& c = GetParam();
    BulgeModifier bulge;
    bulge.SetAmount(c.amount);
    bulge.SetFalloff(c.falloff);
    bulge.SetLinkFalloff(c.link);
    const vec3 p = Apply(bulge, {c.point})[0];
    EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-5f) << p.x << ", " << p.y << ", " << p.z;
}

// A point with this value on two axes lies at distance 1, so its direction equals its position,
// and an amount of 0.2 on x alone scales just its x by 1.2.
const float kDiag = 1.0f / std::sqrt(2.0f);

// The centre has no direction to be pushed in; its case makes sure that it stays put and does not
// turn into NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulgeCases,
    ::testing::Values(
        BulgeCase{
            "no_falloff_pushes_everywhere", {0.2f, 0.2f, 0.2f}, {0, 0, 0}, true, {0, 3, 0}, {0, 3.2f, 0}},
        BulgeCase{"per_axis_amount",
                  {0.2f, 0, 0.2f},
                  {0, 0, 0},
                  false,
                  {kDiag, kDiag, 0},
                  {kDiag * 1.2f, kDiag, 0}},
        BulgeCase{
            "negative_amount_pulls_in", {-0.1f, -0.1f, -0.1f}, {0, 0, 0}, true, {0, 0, 1}, {0, 0, 0.9f}},
        BulgeCase{"inside_the_falloff",
                  {0.2f, 0.2f, 0.2f},
                  {1, 1, 1},
                  true,
                  {0.5f, 0, 0},
                  {0.5f + 0.2f * Fade(0.5f, 1.0f), 0, 0}},
        BulgeCase{
            "beyond_the_falloff_stays", {0.2f, 0.2f, 0.2f}, {1, 1, 1}, true, {0, 1.5f, 0}, {0, 1.5f, 0}},
        // Linked: x's fall-off of 1 holds for y too; unlinked, y's 0 means no fade.
        BulgeCase{"linked_falloff_uses_x", {0, 0.2f, 0}, {1, 0, 0}, true, {0, 2, 0}, {0, 2, 0}},
        BulgeCase{"unlinked_falloff_per_axis", {0, 0.2f, 0}, {1, 0, 0}, false, {0, 2, 0}, {0, 2.2f, 0}},
        BulgeCase{"the_centre_itself_stays", {0.2f, 0.2f, 0.2f}, {0, 0, 0}, true, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BulgeModifier, TheSameSettingsGiveTheSameShapeAndTheBaseStays) {
    const Mesh sphere = MakeSphere(0.5f, 32, 16);
    const std::vector<vec3> base = sphere.Vertices();
    // Each call builds a fresh modifier, so equal results cannot come from something one instance
    // kept from an earlier run.
    auto make = [] {
        auto bulge = std::make_unique<BulgeModifier>();
        bulge->SetAmount({0.1f, 0.3f, 0.1f});
        bulge->SetFalloff({0.8f, 0.6f, 0.7f});
        bulge->SetLinkFalloff(false);
        bulge->SetOffset({0.2f, 0.1f, 0.0f});
        return bulge;
    };
    const auto first = Apply(*make(), base);
    const auto second = Apply(*make(), base);
    EXPECT_EQ(first, second);
    // Without this check a modifier that moves nothing would pass the comparison above.
    EXPECT_NE(first, base);
    EXPECT_EQ(base, sphere.Vertices());
}

}  // namespace
}  // namespace wb::test
