/*
 * Feeds small levels to SliceContentProblems and checks which slicing targets it reports. The rule
 * concerns the children of a JobSlice's root: one that can be split must also carry a
 * ShatterUvMapper. The templates are only loaded and inspected, so no stage runs and nothing is
 * cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template_library.h"
#include "game/jobs/shaping/slice/slice_content_check.h"
#include "tests/game/jobs/shaping/swipe_job_fixture.h"

namespace wb::test {
namespace {

class SliceContentCheckTest : public SwipeJobTest {};

// The two flags choose the components separately, which allows a mesh that is never split and so
// needs no mapper.
std::string Target(const std::string& name, bool mapper, bool splitter = true) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}})" +
           (splitter ? R"(, {"type": "MyShatterTool"})" : "") +
           (mapper ? R"(, {"type": "ShatterUvMapper"})" : "") + "]}";
}

TEST_F(SliceContentCheckTest, ASliceTargetWithoutItsUvMapperIsReportedByName) {
    env.Write("Levels/Check", R"({"name": "Level", "children": [
        {"name": "Targets", "children": [)" +
                                  Target("Mapped", true) + "," + Target("Unmapped", false) + "," +
                                  Target("Plain", false, false) + R"(]},
        {"name": "Job", "components": [{"type": "JobSlice", "settings": {"_emptyTool": true,
            "_rootSlicingTarget": {"object": "Targets"}}}]}]})");
    const GameObject* level = env.library.Load("Levels/Check");
    ASSERT_NE(level, nullptr);
    const ContentErrors problems = SliceContentProblems(*level, "Levels/Check");
    // Mapped has both components and Plain has no splitter, so Unmapped alone breaks the rule.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Levels/Check");
    EXPECT_NE(problems[0].message.find("Targets/Unmapped"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find("ShatterUvMapper"), std::string::npos);
}

// The Rootless job names no root to search, so it must give an empty list rather than an error.
TEST_F(SliceContentCheckTest, TheShippedKnifeAndAJobWithoutRootPassTheRule) {
    env.Write("Levels/Rootless", R"({"name": "Level", "components": [{"type": "JobSlice", "settings": {
        "_emptyTool": true}}]})");
    for (const char* path : {"Levels/Rootless", "Prefabs/Tool/PfToolSlice"}) {
        const GameObject* loaded = env.library.Load(path);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_TRUE(SliceContentProblems(*loaded, path).empty()) << path;
    }
}

}  // namespace
}  // namespace wb::test
