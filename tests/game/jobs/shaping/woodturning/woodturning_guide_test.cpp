// The guide shape: built by the bar's own revolve, and the content check's
// rule that a guide is such a revolve of a profile the chisels can reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood_profile.h"
#include "game/jobs/framework/job_content_check.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"
#include "tests/game/jobs/shaping/woodturning/woodturning_fixture.h"

namespace wb::test {
namespace {

// Checks the guide shape at three levels: the mesh made from a profile, the rule for a single
// profile, and the content check over whole level files. The first test feeds the contour of a
// freshly reset bar to the guide and expects the bar's own mesh back. The table then tries
// profiles against fixed bar limits, and the last test writes one good and two bad levels and
// expects just the bad ones to be reported.
TEST(WoodturningGuide, IsTheBarsOwnRevolveSoAnUncutBarMatchesItsRectangle) {
    WTWoodProfile bar;
    bar.ContourWoodReset();
    Mesh turned;
    bar.BuildMesh(turned);
    const Mesh guide = PfWoodturningGuide::MeshOfProfile(bar.Contour());
    EXPECT_EQ(guide.VertexCount(), 74u);
    EXPECT_EQ(guide.Vertices(), turned.Vertices());
    // Equal vertices say nothing about how they are joined; the area also depends on the
    // triangles.
    EXPECT_FLOAT_EQ(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(guide),
                    UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(turned));
}

// Points are (x along the bar, y across it), with the wood on the negative side, so y -0.3 is a
// radius of 0.3. `name` becomes part of the test's name and must be unique and alphanumeric.
struct ProfileCase {
    const char* name;
    std::vector<vec2> profile;
    bool ok;
};

class GuideProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(GuideProfileTest, OnlyAProfileTheChiselsCanReachIsAGuide) {
    // The bar here reaches 0.8 to each side and has a radius of 0.4; the chisels get no closer to
    // the axis than 0.1. An empty answer means that the profile is fine.
    const std::string problem =
        PfWoodturningGuide::ProfileProblem(GetParam().profile, vec2(0.8f, 0.4f), 0.1f);
    EXPECT_EQ(problem.empty(), GetParam().ok) << problem;
}

// A step straight up or down is allowed, as at x 0 in "Stepped", but x may not run backwards:
// "Undercut" goes from 0.2 back to 0.1. The radii 0.5 and 0.05 fall outside the range 0.1 to 0.4.
INSTANTIATE_TEST_SUITE_P(
    Profiles, GuideProfileTest,
    ::testing::Values(
        ProfileCase{
            "Stepped", {{-0.8f, 0}, {-0.8f, -0.3f}, {0, -0.3f}, {0, -0.2f}, {0.8f, -0.2f}, {0.8f, 0}}, true},
        ProfileCase{"TooFewPoints", {{-0.8f, 0}, {0.8f, 0}}, false},
        ProfileCase{"OffTheAxisAtAnEnd", {{-0.8f, -0.1f}, {-0.8f, -0.3f}, {0.8f, -0.3f}, {0.8f, 0}}, false},
        ProfileCase{"Undercut",
                    {{-0.8f, 0}, {-0.8f, -0.3f}, {0.2f, -0.3f}, {0.1f, -0.2f}, {0.8f, -0.2f}, {0.8f, 0}},
                    false},
        ProfileCase{"WiderThanTheBar", {{-0.8f, 0}, {-0.8f, -0.5f}, {0.8f, -0.5f}, {0.8f, 0}}, false},
        ProfileCase{"LongerThanTheBar", {{-0.9f, 0}, {-0.9f, -0.3f}, {0.8f, -0.3f}, {0.8f, 0}}, false},
        ProfileCase{"CloserToTheAxisThanAChiselCuts",
                    {{-0.8f, 0}, {-0.8f, -0.05f}, {0.8f, -0.05f}, {0.8f, 0}},
                    false}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

class GuideContentCheckTest : public WoodturningTest {};

TEST_F(GuideContentCheckTest, ReportsAGuideThatIsNotARevolvedProfileAndPassesOneThatIs) {
    env.Write("Levels/Level1", WoodturningLevel());
    std::string plain = WoodturningLevel();
    // Must match the text in WoodturningLevel to the character, line break and indent included;
    // otherwise `find` gives npos and `replace` throws.
    const std::string shape =
        R"({"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PfWoodturningGuide", "settings": {"_profile": [[-0.8, 0], [-0.8, -0.3], [0.8, -0.3], [0.8, 0]]}})";
    plain.replace(
        plain.find(shape), shape.size(),
        R"({"type": "MeshFilter", "settings": {"mesh": "Meshes/Cylinder.obj"}}, {"type": "MeshRenderer"})");
    env.Write("Levels/Level2", plain);
    std::string deep = WoodturningLevel();
    // Lowers the rim's radius from 0.3 to 0.02, well inside the 0.12 of wood that the rack's
    // chisels keep.
    const std::string rim = "[-0.8, -0.3], [0.8, -0.3]";
    deep.replace(deep.find(rim), rim.size(), "[-0.8, -0.02], [0.8, -0.02]");
    env.Write("BonusLevels/Level1", deep);

    const ContentErrors errors = CheckJobContent(env.library);
    // Exactly two, so the untouched Levels/Level1 passed. The assert also guards the indexing
    // below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "Levels/Level2");
    // Child 3 is the job, after the bar, the guide and the chisels: the error is placed at the
    // component that refers to the guide, not at the guide.
    EXPECT_EQ(errors[0].pointer, "/children/3/components/0");
    EXPECT_NE(errors[0].message.find("not a revolved lathe profile"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].file, "BonusLevels/Level1");
    EXPECT_NE(errors[1].message.find("closer to the axis"), std::string::npos) << errors[1].message;
}

}  // namespace
}  // namespace wb::test
