/*
 * Checks when a job shows its hints: idle ones after three seconds without progress, and one
 * start-up hint whose showings can be limited across restarts. The idle tests drive a single
 * RecordingJob on the fixed clock and read its counters and the journal. The saved-count test
 * builds a new world for each play over one shared data folder, so only what the archive has
 * written carries over from play to play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_empty.h"
#include "tests/game/jobs/framework/level_fixture.h"

namespace wb::test {
namespace {

// A maxCount of 0 means no limit. Warm-up comes first and shows no hint, so in a full stage Nails
// has job index 1.
std::string HintJob(bool showAtStart, int maxCount) {
    return R"({"name": "Level", "children": [
        {"name": "Warm-up", "components": [{"type": "JobEmpty", "settings": {"_emptyTool": true, "_showCTAAtStart": false}}]},
        {"name": "Nails", "components": [{"type": "RecordingJob", "settings": {
            "_emptyTool": true, "_showCTAAtStart": )" +
           std::string(showAtStart ? "true" : "false") + R"(, "_maxShowCTACount": )" +
           std::to_string(maxCount) + "}}]}]}";
}

using IdleHint = LevelTest;

TEST_F(IdleHint, ComesAfterThreeIdleSecondsAndAgainEveryThreeWithoutAStartUpHint) {
    GameObject& level = MakeLevel(HintJob(false, 0));
    RecordingJob& nails = Job(level, "Nails");
    // Only Nails is driven, so the journal knows it as job0 although it is the second job of the
    // level.
    Drive({&nails});
    const double started = env.Now();
    env.RunUntil(started + 9.5);
    EXPECT_EQ(nails.startUpHints, 0);
    ASSERT_EQ(nails.idleHints, 3);
    std::vector<double> at;
    for (const Journal::Entry& e : journal.entries)
        if (e.what == "job0:H idle") at.push_back(e.time - started);
    // The doubles can be compared exactly because the step is 1/64 s, a power of two, and whole
    // seconds fall on a frame without rounding.
    EXPECT_EQ(at, (std::vector<double>{3.0, 6.0, 9.0}));
}

TEST_F(IdleHint, ProgressRestartsTheCountAndAShownHintPausesIt) {
    GameObject& level = MakeLevel(HintJob(false, 0));
    RecordingJob& nails = Job(level, "Nails");
    Drive({&nails});
    const double started = env.Now();
    env.RunUntil(started + 2);
    // Sets the count back to zero at 2 s, so it stands at 2.5 s when the clock reaches 4.5.
    nails.Progress();
    env.RunUntil(started + 4.5);
    EXPECT_EQ(nails.idleHints, 0) << "2 s, then 2.5 s since the progress";
    // A static flag, not a member of the job, so it has to be cleared again for the count to go
    // on.
    GameState::PauseCallToActionTimeCounting = true;
    env.RunUntil(started + 20);
    EXPECT_EQ(nails.idleHints, 0) << "the count holds while a hint is on screen";
    EXPECT_DOUBLE_EQ(nails.PlayTimeForCallToAction(), 2.5);
    GameState::PauseCallToActionTimeCounting = false;
    // The paused 2.5 s are kept, not restarted, so half a second more makes up the 3 s.
    env.RunUntil(started + 20.5);
    EXPECT_EQ(nails.idleHints, 1);
}

TEST_F(IdleHint, StopsWhenTheFinishHandlingBegins) {
    GameObject& level = MakeLevel(HintJob(false, 0));
    RecordingJob& nails = Job(level, "Nails");
    Drive({&nails});
    env.RunUntil(env.Now() + 1);
    nails.Finish(0);
    // Long enough for three idle hints had the count gone on.
    env.RunUntil(env.Now() + 10);
    EXPECT_EQ(nails.idleHints, 0);
}

TEST_F(IdleHint, WithoutALimitTheStartUpHintComesATenthOfASecondAfterTheStart) {
    GameObject& level = MakeLevel(HintJob(true, 0));
    RecordingJob& nails = Job(level, "Nails");
    Drive({&nails});
    const double started = env.Now();
    env.RunUntil(started + 1);
    EXPECT_EQ(nails.startUpHints, 1);
    // 0.1 s is not a whole number of frames: the first frame past it is the seventh, at 0.109 s,
    // hence the tolerance of one step.
    EXPECT_NEAR(journal.TimeOf("job0:H start-up") - started, 0.1, JobWorld::kStep);
}

// Plays of one level in fresh worlds that share the player's data folder,
// as the game does across restarts.
class SavedHintCount : public ::testing::Test {
protected:
    // Starts the manager host with its level and archive services, plays the
    // current level's two jobs to the start of the second and returns its
    // start-up hints.
    int Play() {
        // The world is local to the call, so returning from it acts as quitting the game. Only the
        // files under data remain.
        JobWorld env(data.path());
        env.world.components().Add<RecordingJob>();
        env.Write("Levels/Hint", HintJob(true, 2));
        Managers* managers = &env.StartHost();
        EXPECT_EQ(managers, Managers::Instance());
        EXPECT_TRUE(managers->startupFinished());
        // Done before the level index is read and the stage starts, so that the hint is counted
        // under the new level. The flag clears itself and moves the game on by one level only.
        if (advanceLevel) {
            managers->Level()->NotifyCurrentLevelCleared();
            managers->Level()->MoveToNextVirtualLevel();
            advanceLevel = false;
        }
        realLevel = *JobBase::CurrentRealLevelIndex();

        GameObject* level = env.library.Instantiate("Levels/Hint");
        EXPECT_NE(level, nullptr);
        auto* warmUp = level->FindChild("Warm-up")->GetComponent<JobEmpty>();
        auto* nails = level->FindChild("Nails")->GetComponent<RecordingJob>();
        TestStage& stage = env.world.CreateObject("Stage").AddComponent<TestStage>();
        // The order in this list sets the job indices that the saved keys use.
        stage.jobs = {Ref<JobBase>(warmUp), Ref<JobBase>(nails)};
        stage.Ready();
        stage.Begin();
        // Time enough to reach the second job and its start-up hint.
        env.RunUntil(env.Now() + 2);
        EXPECT_TRUE(nails->JobStarted());
        // Copied out, because the archive goes away with this world.
        counts = managers->Archive()->Status().TutorialCTAShownCounts();
        return nails->startUpHints;
    }

    // Shared by every Play of one test, and new for each test.
    TempDir data;
    bool advanceLevel = false;
    // The level index used by the latest Play, -1 before the first.
    std::int32_t realLevel = -1;
    ArchiveStatus::CallToActionCounts counts;
};

TEST_F(SavedHintCount, ShowsOnTheFirstTwoPlaysOfALevelAndNeverAgain) {
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(realLevel, 0);
    // Keys are the real level and the job index joined by a dash.
    ASSERT_NE(counts.Find("0-1"), nullptr) << "real level 0, job index 1";
    EXPECT_EQ(*counts.Find("0-1"), 1);
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(*counts.Find("0-1"), 2);
    // The saved count has reached the limit of 2, so this play and the next show nothing and leave
    // it as it is.
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(*counts.Find("0-1"), 2) << "only shown hints are counted";

    // The next level has a count of its own.
    advanceLevel = true;
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(realLevel, 1);
    ASSERT_NE(counts.Find("1-1"), nullptr);
    EXPECT_EQ(*counts.Find("1-1"), 1);
    EXPECT_EQ(counts.Find("1-0"), nullptr) << "a job without a start-up hint counts nothing";
}

}  // namespace
}  // namespace wb::test
