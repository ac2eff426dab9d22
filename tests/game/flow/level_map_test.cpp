/*
 * Runs small generated levels and checks how stages and jobs follow one another, how a win or
 * failure is reported and how accuracy is averaged. Levels come from strings with one letter per
 * job. The fixture's Play builds, prepares and starts one, and PlayFor ticks time and finishes
 * each job once it has started. Results are read from the recording controller, the global game
 * state and the journals of the jobs. PlayFor acts only on the fixture's `jobs` list, so a test
 * that builds its level without Play has to fill that list itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/game_state.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/ui/effect_rotate.h"
#include "tests/game/flow/flow_fixture.h"

namespace wb::test {
namespace {

TEST_F(FlowTest, StagesAndTheirJobsRunInOrderAndTheLastOneWinsTheLevel) {
    env.StartHost();
    RecordingController& controller = AddController();
    // Planted before Play, so that finding slot 3 empty afterwards shows that the level clears old
    // parameters.
    JobParameter::AddParameter(3, &env.world.CreateObject("Left over"));
    LevelMap& level = Play({"jj", "jj"});
    GameObject& finished = *level.SuccessEffectFurniture();
    EXPECT_FALSE(level.BrokenFurniture()->gameObject().activeSelf()) << "hidden in the play scene";
    EXPECT_EQ(JobParameter::GetParameter(3), nullptr) << "the hand-over starts empty";
    EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
    // `jobs` is one flat list over all stages while JobIndex restarts in each: jobs[2] is the
    // first job of stage 1 and has index 0.
    for (std::size_t s = 0; s < 2; ++s)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(jobs[s * 2 + static_cast<std::size_t>(j)]->JobIndex, j);

    PlayFor(5);
    // Play fills `jobs` stage by stage, so the list itself is the expected order; it is copied
    // only to match the element type of `started`.
    const std::vector<const JobBase*> order(jobs.begin(), jobs.end());
    EXPECT_EQ(started, order) << "stage 0 job 0, job 1, then stage 1 job 0, job 1";
    for (std::size_t s = 0; s < 2; ++s)
        for (int j = 0; j < 2; ++j) {
            // Entries are named after the index within the stage, so "job0" occurs in both stages;
            // a journal per job keeps them apart.
            const Journal& journal = JournalOf(s, j);
            EXPECT_EQ(journal.Count("job" + std::to_string(j) + ":J"), 1);
            // The two finish marks lie 0.3 seconds apart. Time moves in whole ticks, so the second
            // may come up to one tick late but not early; 1e-6 absorbs rounding.
            const double between = journal.TimeOf("job" + std::to_string(j) + ":F2") -
                                   journal.TimeOf("job" + std::to_string(j) + ":F1");
            EXPECT_GE(between, 0.3 - 1e-6) << JobName(s, j);
            EXPECT_LT(between, 0.3 + JobWorld::kStep) << JobName(s, j);
        }

    EXPECT_EQ(controller.successes, 1);
    EXPECT_EQ(controller.failures, 0);
    EXPECT_EQ(controller.won, &level);
    EXPECT_EQ(controller.state, GameState::State::PassLevel);
    EXPECT_EQ(GameState::CollectedCoins, 110) << "the first level pays 100 + 10";
    EXPECT_FLOAT_EQ(level.GetCompleteAccuracy(), 1.0f);
    // The celebration: lifted by a unit and turned back square, then spun.
    const double lastReport = JournalOf(1, 1).TimeOf("job1:effect");
    // The win is reported 1.65 seconds after the last job's effect, with two ticks allowed for
    // steps that start on a tick boundary.
    EXPECT_NEAR(controller.time - lastReport, 0.3 + 0.35 + 0.5 + 0.5, 2 * JobWorld::kStep);
    // The template places the finished furniture at height 0.5, and the lift adds 1.
    EXPECT_NEAR(finished.transform().position().y, 1.5f, 1e-4f);
    EffectRotate* spin = finished.GetComponent<EffectRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->started());
    EXPECT_EQ(spin->rotationYSpeed(), 120);
}

TEST_F(FlowTest, AccuracyIsTheMeanOfTheCountedJobsAndOfTheStages) {
    struct Case {
        std::vector<std::string> stages;
        std::vector<std::vector<float>> accuracies;
        std::vector<float> stageAccuracy;
        float levelAccuracy;
    };
    // Traced: "jjx" gives (1.0 + 0.5) / 2 = 0.75, the uncounted job's 0 left out. "j" and "jjj"
    // give stage means 1.0 and 0.5 and a level mean of 0.75; averaging all four jobs at once would
    // give 0.625. A stage with no counted job, or no job at all, gives 0 instead of dividing by
    // zero.
    const std::vector<Case> cases = {
        {{"jjx"}, {{1.0f, 0.5f, 0.0f}}, {0.75f}, 0.75f},
        {{"x"}, {{1.0f}}, {0.0f}, 0.0f},
        {{"j", "jjj"}, {{1.0f}, {0.5f, 0.5f, 0.5f}}, {1.0f, 0.5f}, 0.75f},
        {{""}, {{}}, {0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        const LevelMap& level = *MakeLevel(LevelJson(c.stages)).GetComponent<LevelMap>();
        ASSERT_EQ(level.Stages().size(), c.stages.size());
        for (std::size_t s = 0; s < c.stages.size(); ++s) {
            const StageBase& stage = *level.Stages()[s];
            // The job list also holds the jobs that do not count, in the order of the letters, so
            // the indices match. Accuracies are set directly; these levels are never started.
            for (std::size_t j = 0; j < c.accuracies[s].size(); ++j)
                stage.JobList()[j]->SetCompleteAccuracy(c.accuracies[s][j]);
            EXPECT_FLOAT_EQ(stage.GetCompleteAccuracy(), c.stageAccuracy[s]) << c.stages[s];
        }
        EXPECT_FLOAT_EQ(level.GetCompleteAccuracy(), c.levelAccuracy) << c.stages.size() << " stages";
    }
    GameObject& empty = env.world.CreateObject("No stages");
    EXPECT_EQ(empty.AddComponent<LevelMap>().GetCompleteAccuracy(), 0.0f);
}

TEST_F(FlowTest, AFailedJobEndsTheLevelAndNoLaterStageIsReadied) {
    env.StartHost();
    RecordingController& controller = AddController();
    LevelMap& level = Play({"j", "jj", "j"});
    // In the flat list, jobs[0] is stage 0, jobs[1] and jobs[2] are stage 1 and jobs[3] is stage
    // 2.
    PlayFor(4, jobs[1]);  // the first job of stage 1
    EXPECT_EQ(controller.failures, 1);
    EXPECT_EQ(controller.successes, 0);
    EXPECT_EQ(controller.lost, level.Stages()[1].get());
    // The fixture starts this at -1, so 0 is a value the level's run has written.
    EXPECT_EQ(GameState::CollectedCoins, 0);
    EXPECT_EQ(GameState::gameState(), GameState::State::GameOver);
    EXPECT_EQ(level.CurrentStageIndex(), 1);
    EXPECT_EQ(JournalOf(1, 0).Count("job0:F2"), 1) << "the failed job is finished off";
    EXPECT_EQ(JournalOf(1, 1).Count("job1:J"), 0) << "no job after the failed one";
    EXPECT_EQ(JournalOf(2, 0).Count("job0:J"), 0);
    // An empty completion callback is the sign that the stage has not hooked up its job.
    EXPECT_FALSE(jobs[3]->OnJobComplete) << "stage 2 was never readied";
}

// A stage of one job, or of two.
class SecondReport : public FlowTest, public ::testing::WithParamInterface<const char*> {};

// Reports the first job three times by hand: once to finish it, again five ticks later, and again
// after another 0.2 seconds. The later reports must neither repeat the finish series nor move the
// stage on.
TEST_P(SecondReport, OfAFinishedJobIsIgnored) {
    const std::string jobsOfStage = GetParam();
    env.StartHost();
    RecordingController& controller = AddController();
    LevelMap& level = Play({jobsOfStage});
    RecordingJob& first = *jobs[0];
    env.Tick(2);
    first.Finish(0);
    env.Tick(5);
    first.Finish(0);  // a job kind that reports twice
    env.RunUntil(env.Now() + 0.2);
    first.Finish(0);
    // Marks the job as reported, so that PlayFor does not finish it yet again and handles only the
    // second job, if there is one.
    reported.insert(&first);
    PlayFor(4);

    EXPECT_EQ(JournalOf(0, 0).Count("job0:F1"), 1) << "the finish series runs once";
    const StageBase& stage = *level.Stages()[0];
    EXPECT_EQ(stage.FinishedJobCount(), jobsOfStage.size());
    // The index stays on the last job, 0 for "j" and 1 for "jj"; an extra report that counted
    // would push it or the finished count further.
    EXPECT_EQ(stage.CurrentJob(), static_cast<std::int32_t>(jobsOfStage.size()) - 1);
    if (jobsOfStage.size() > 1) {
        EXPECT_EQ(JournalOf(0, 1).Count("job1:J"), 1) << "the next job starts once";
    }
    EXPECT_EQ(controller.successes, 1) << "the stage is cleared once";
}

// With "j" the repeated job is also the last, so a repeat could clear the stage twice; with "jj"
// it could start or skip the next job.
INSTANTIATE_TEST_SUITE_P(Stages, SecondReport, ::testing::Values("j", "jj"));

// Neither StartHost nor AddController is called, yet state, coins and celebration must come out as
// usual. Level 0 counts as number 1 for the reward: 100 + 10 = 110.
TEST_F(FlowTest, WithoutAControllerOrHostTheLevelEndsQuietly) {
    LevelMap& level = Play({"j"});
    PlayFor(3);
    EXPECT_EQ(GameState::gameState(), GameState::State::PassLevel);
    EXPECT_EQ(GameState::CollectedCoins, 110) << "virtual level 0 without a level service";
    EXPECT_NE(level.SuccessEffectFurniture()->GetComponent<EffectRotate>(), nullptr);
}

TEST_F(FlowTest, AControllerSetByHandIsTheOneTold) {
    env.StartHost();
    RecordingController& sceneController = AddController();
    RecordingController& own = env.world.CreateObject("Own").AddComponent<RecordingController>();
    GameObject& object = MakeLevel(LevelJson({"j"}));
    LevelMap& level = *object.GetComponent<LevelMap>();
    // Set before PrepareLevel, which is why this test does not use Play: Play builds, prepares and
    // starts in one go.
    level.SetController(&own);
    EXPECT_EQ(level.gameController<RecordingController>(), &own);
    jobs.push_back(&Get<RecordingJob>(object, "Job 0.0"));
    level.PrepareLevel();
    level.StartLevel();
    PlayFor(3);
    EXPECT_EQ(own.successes, 1);
    EXPECT_EQ(sceneController.successes, 0);
}

TEST_F(FlowTest, ALevelWithoutAnOverviewViewStillPlaysThrough) {
    std::string json = LevelJson({"j", "j"});
    // Has to match the text in LevelJson to the character, line break and indentation included;
    // the assertion below fails if the two drift apart. The match takes in the comma before the
    // component and the bracket that closes the list, so putting back "]" leaves valid JSON.
    const std::string view = R"(,
        {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0}}])";
    ASSERT_NE(json.find(view), std::string::npos);
    json.replace(json.find(view), view.size(), "]");
    env.StartHost();
    RecordingController& controller = AddController();
    GameObject& object = MakeLevel(json);
    LevelMap& level = *object.GetComponent<LevelMap>();
    EXPECT_EQ(level.CamHandler(), nullptr);
    // Sized before any address is taken, as growing the vector later would leave the jobs with
    // dangling journal pointers. Indexed by stage alone here, so JournalOf, which counts four per
    // stage, does not fit this layout.
    journals.resize(2);
    for (std::size_t s = 0; s < 2; ++s) {
        RecordingJob& job = Get<RecordingJob>(object, JobName(s, 0));
        job.journal = &journals[s];
        jobs.push_back(&job);
    }
    level.PrepareLevel();
    level.StartLevel();
    PlayFor(5);
    EXPECT_EQ(controller.successes, 1);
    EXPECT_EQ(started.size(), 2u);
}

}  // namespace
}  // namespace wb::test
