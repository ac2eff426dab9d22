// The shipped drag levels: what their swipes cover, and a transform's relays
// seen through a whole level played by the bot.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/jobs/surface/deformo_runtime_events.h"
#include "game/jobs/surface/pf_plio_collapse.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// Levels/Level1, 2, ... as far as they go without a gap.
std::vector<std::string> DragShippedLevelPaths(TemplateLibrary& library) {
    // Counting stops at the first missing number: with levels 1, 2 and 4 present, the list holds 1
    // and 2.
    std::vector<std::string> paths;
    for (int n = 1; library.Exists("Levels/Level" + std::to_string(n)); ++n)
        paths.push_back("Levels/Level" + std::to_string(n));
    return paths;
}

// Null covers several cases: a job without a tool, a tool of another type, and a tool whose input
// handler is not the direction one. Callers that need a swipe have to check for it.
const InputHandlerMoveByDirection* SwipeOf(const JobBase& job) {
    const auto* tool = dynamic_cast<const PfToolTransformByDrag*>(job.Tool());
    return tool ? dynamic_cast<const InputHandlerMoveByDirection*>(
                      tool->gameObject().GetComponent<InputHandlerBase>())
                : nullptr;
}

class DragLevels : public ShippedLevelTest {};

TEST_F(DragLevels, TheShippedSwipesCoverEveryKindOfDragJob) {
    // The first three sets hold level paths, so a level with several jobs of a kind counts once.
    // The last one collects labels for the variants met in all levels together.
    std::set<std::string> repairs, transforms, clones, covered;
    for (const std::string& path : DragShippedLevelPaths(env.library)) {
        // The loaded template is inspected as it is, without placing an instance in the world or
        // playing it.
        const GameObject* root = env.library.Load(path);
        ASSERT_NE(root, nullptr) << path;
        if (!root->GetComponentsInChildren<JobRepairByDrag>(true).empty()) repairs.insert(path);
        for (const JobObjectClone* job : root->GetComponentsInChildren<JobObjectClone>(true)) {
            clones.insert(path);
            // Clone jobs stay out of the stage's job list, and they are not added to `swiped`, so
            // no swipe is demanded of them.
            EXPECT_FALSE(job->IncludeInJobList()) << path;
        }
        std::vector<const JobBase*> swiped;
        for (const JobRepairByDrag* job : root->GetComponentsInChildren<JobRepairByDrag>(true))
            swiped.push_back(job);
        for (const JobTransformObjectByDrag* job :
             root->GetComponentsInChildren<JobTransformObjectByDrag>(true)) {
            transforms.insert(path);
            swiped.push_back(job);
            // A job that both moves and turns its object adds neither label; the sets ask for
            // levels that show each motion on its own.
            if (job->TranslateObject() && !job->RotateObject()) covered.insert("translate only");
            if (!job->TranslateObject() && job->RotateObject())
                covered.insert(job->RotateInWorldSpace() ? "rotate only, world" : "rotate only, local");
            if (job->gameObject().GetComponent<DeformoRuntimeEventBase>()) covered.insert("relays");
        }
        for (const JobBase* job : swiped) {
            const InputHandlerMoveByDirection* swipe = SwipeOf(*job);
            ASSERT_NE(swipe, nullptr) << path << " " << job->gameObject().name();
            covered.insert(swipe->touchObjectForDrag() ? "touch object" : "no touch object");
            if (swipe->AllowBackwardProgress()) covered.insert("backward");
        }
    }
    EXPECT_GE(repairs.size(), 2u);
    EXPECT_GE(transforms.size(), 2u);
    EXPECT_GE(clones.size(), 1u);
    // Looks up each label by itself, so a failure names the variant that no level shows any more.
    for (const char* need : {"translate only", "rotate only, world", "rotate only, local", "relays",
                             "touch object", "no touch object", "backward"})
        EXPECT_TRUE(covered.count(need)) << need;
}

TEST_F(DragLevels, ATransformsRelaysPopTheDentOutAsTheBotTurnsThePart) {
    std::string path;
    for (const std::string& candidate : DragShippedLevelPaths(env.library)) {
        const GameObject* root = env.library.Load(candidate);
        // The template search just finds the level's path. The relay is looked up again after
        // Install, because the bot plays the instance and not the template.
        for (const JobTransformObjectByDrag* job :
             root->GetComponentsInChildren<JobTransformObjectByDrag>(true))
            if (job->gameObject().GetComponent<DeformoRuntimeEventCollapse>()) path = candidate;
        if (!path.empty()) break;
    }
    ASSERT_FALSE(path.empty()) << "no shipped transform feeds a dent";
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr);
    const DeformoRuntimeEventCollapse* relay = nullptr;
    for (const DeformoRuntimeEventCollapse* r :
         level->GetComponentsInChildren<DeformoRuntimeEventCollapse>(true))
        if (r->gameObject().GetComponent<JobTransformObjectByDrag>()) relay = r;
    ASSERT_NE(relay, nullptr);
    // Neither 0 nor 1, so if the hook below never matches the job, the check for a full dent fails
    // instead of passing by chance.
    float dentAtStart = -1;
    // Runs during play and writes to a local by reference, so it has to be set before the bot
    // starts. It reacts to the job on the relay's own object and passes over the level's other
    // jobs.
    onJobStarted = [&](const JobBase& job) {
        const DeformoRuntimePlioCollapse* runtime = relay->Collapse();
        if (&job == relay->gameObject().GetComponent<JobBase>() && runtime && runtime->PlioCollapse())
            dentAtStart = runtime->PlioCollapse()->CurrentCollapsePercentage();
    };
    PlayWithStrategies(*map, 180);
    // Asserted first, since the dent's final value means something only if the whole level was
    // won.
    ASSERT_EQ(controller->successes, 1);
    EXPECT_EQ(dentAtStart, 1.0f) << "the full dent until the swipe begins";
    ASSERT_NE(relay->Collapse()->PlioCollapse(), nullptr);
    EXPECT_EQ(relay->Collapse()->PlioCollapse()->CurrentCollapsePercentage(), 0.0f) << "gone at the end";
}

}  // namespace
}  // namespace wb::test
