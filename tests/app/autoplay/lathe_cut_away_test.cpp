// The gallery's one failure: the first woodturning job it meets is played to
// lose on a lathe let reach its axis, and nothing else of the game changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay/gallery_failure.h"
#include "app/autoplay/gallery_photographer.h"
#include "app/autoplay/woodturning_strategy.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "tests/app/autoplay/gallery_level_fixture.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// Game time, not wall time. A level still undecided by then leaves both controller counts at 0,
// and the expectations on them fail.
constexpr double kLatheSeconds = 240;

class LatheCutAway : public GalleryLevelTest {
protected:
    LevelMap* InstallTheFirstLathe() {
        const std::string path = FirstShippedLevelWith("JobWoodTurning");
        return path.empty() ? nullptr : Install(path);
    }
    // Points into the installed level, so it is good only while that level lives. The onJob hooks
    // set it once, and later lathes of the same level do not replace it.
    const JobWoodTurning* lathe = nullptr;
};

TEST_F(LatheCutAway, TheGallerysFirstLatheIsCutAwayAndFailsItsLevelWithoutAPicture) {
    LevelMap* map = InstallTheFirstLathe();
    ASSERT_NE(map, nullptr) << "no shipped level has a woodturning job";
    TempDir dir;
    GalleryPhotographer photographer(dir.path(), Frames());
    onJob = [&](const JobBase& job, int) {
        if (!lathe) lathe = dynamic_cast<const JobWoodTurning*>(&job);
    };
    // The photographer picks the strategy here. The next test plays the same level with the
    // cutting strategy but without the photographer, and there the level is won.
    PlayForTheGallery(*map, photographer, kLatheSeconds);
    photographer.Finish();
    EXPECT_EQ(controller->failures, 1);
    EXPECT_EQ(controller->successes, 0);
    // Stops the test before the pointer is used, should no lathe have become playable.
    ASSERT_NE(lathe, nullptr);
    EXPECT_FALSE(lathe->WoodIsValid()) << "the bar is gone";
    EXPECT_EQ(lathe->CompleteAccuracy(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "woodturning.png"))
        << "the lathe played to lose is no picture of woodturning";
}

TEST_F(LatheCutAway, AShippedLatheKeepsWoodAroundItsAxisSoCuttingItAwayOnlyTurnsItPoorly) {
    LevelMap* map = InstallTheFirstLathe();
    ASSERT_NE(map, nullptr);
    // Lives on the stack for the whole of Play, which calls Release on it when the job changes or
    // the level ends.
    WoodturningStrategy cutAway(WoodturningStrategy::Aim::CutAway);
    onJob = [&](const JobBase& job, int) {
        if (!lathe) lathe = dynamic_cast<const JobWoodTurning*>(&job);
    };
    Play(
        *map, kLatheSeconds,
        [&](JobBase& job) -> JobStrategy* {
            // Null makes Play fall back to the bot's own strategy, so just the lathe jobs are
            // played to be cut away.
            return dynamic_cast<JobWoodTurning*>(&job) ? &cutAway : nullptr;
        },
        nullptr);
    // The same aim still wins the level, so the strategy alone cannot lose it; the chisels'
    // remaining depth has to be changed too.
    EXPECT_EQ(controller->successes, 1);
    EXPECT_EQ(controller->failures, 0);
    ASSERT_NE(lathe, nullptr);
    EXPECT_TRUE(lathe->WoodIsValid());
}

TEST_F(LatheCutAway, LettingTheChiselsReachTheAxisChangesEveryChiselOfTheLathe) {
    LevelMap* map = InstallTheFirstLathe();
    ASSERT_NE(map, nullptr);
    // Taking the front element needs a non-empty list, which holds because the level was chosen
    // for having this job.
    JobWoodTurning* job = map->gameObject().GetComponentsInChildren<JobWoodTurning>(true).front();
    ASSERT_NE(job->ToolChisel(), nullptr);
    const auto handlers =
        job->ToolChisel()->gameObject().GetComponentsInChildren<InputHandlerMoveCutter>(true);
    ASSERT_FALSE(handlers.empty());
    // Every depth must start above zero, or finding zero afterwards would prove nothing.
    for (const InputHandlerMoveCutter* handler : handlers) ASSERT_GT(handler->WoodRemainDepth(), 0);
    // The return value is the number of cutters changed, compared here with all those under the
    // chisel.
    EXPECT_EQ(LetTheChiselsReachTheAxis(*job), static_cast<int>(handlers.size()));
    for (const InputHandlerMoveCutter* handler : handlers) EXPECT_EQ(handler->WoodRemainDepth(), 0);
}

}  // namespace
}  // namespace wb::test
