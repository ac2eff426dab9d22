/*
 * Drives jobs through a stage and checks the order and timing of their hooks, from the start
 * series to the finish that hands over to the next job. A test builds a level from JSON, passes
 * its jobs to Drive, reports a result with Finish and ticks the world until the waits have run
 * out. The recording jobs write named, timed entries to a shared journal, which the tests read
 * instead of watching each frame. The later tests use the same levels for what surrounds a job:
 * progress relays, furniture deformations and the accuracy value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/free_look_camera.h"
#include "game/flow/controller_camera.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/framework/job_empty.h"
#include "game/ui/effect_particle_burst.h"
#include "tests/game/jobs/framework/level_fixture.h"

namespace wb::test {
namespace {

// Two jobs, each with its tool (a surface handler on it), its target and an
// instant camera view.
constexpr const char* kTwoJobs = R"({"name": "Level", "children": [
    {"name": "Table", "components": [{"type": "PfFurnitureBase"}]},
    {"name": "Hammer", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveOnCollider"}]},
    {"name": "Brush", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveOnCollider"}]},
    {"name": "Nails", "components": [
        {"type": "RecordingJob", "settings": {"_tool": {"object": "Hammer"}, "_targetFurniture": {"object": "Table"}}},
        {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0}}]},
    {"name": "Paint", "components": [
        {"type": "RecordingJob", "settings": {"_tool": {"object": "Brush"}, "_hideTargetAfterJobFinish": false,
                                             "_targetFurniture": {"object": "Table"}}},
        {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0}}]}]})";

using Journaled = LevelTest;

TEST_F(Journaled, AStageRunsEachJobThroughItsHooksInOrderAndTheNextAfterTheFinish) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    RecordingJob& paint = Job(level, "Paint");
    GameObject& hammer = Child(level, "Hammer");
    GameObject& table = Child(level, "Table");
    EXPECT_FALSE(table.activeSelf()) << "hidden when the job is created";
    env.Tick();
    EXPECT_FALSE(hammer.activeSelf()) << "hidden before the job's first frame";

    // Drive numbers the jobs in list order, and that number prefixes their journal entries: nails
    // writes as job0 and paint as job1.
    TestStage& stage = Drive({&nails, &paint});
    EXPECT_EQ(nails.JobIndex, 0);
    EXPECT_EQ(paint.JobIndex, 1);
    // With an instant view and no waits the whole start series runs in the call.
    const std::vector<std::string> start = {"job0:series",     "job0:J",
                                            "job0:awake done", "job0:camera done",
                                            "job0:B",          "job0:before prepare done",
                                            "job0:A",          "job0:after prepare done",
                                            "job0:S",          "job0:started"};
    EXPECT_EQ(journal.Names(), start);
    EXPECT_TRUE(table.activeSelf());
    EXPECT_TRUE(hammer.activeSelf());
    EXPECT_TRUE(nails.JobStarted());
    EXPECT_TRUE(nails.Tool()->GetToolUsable());
    EXPECT_TRUE(nails.Tool()->InputHandler()->GetEnabled());

    env.Tick(10);
    nails.Finish(0);
    EXPECT_TRUE(nails.Completed()) << "completed as soon as the report is made";
    EXPECT_EQ(journal.Count("job0:effect"), 0) << "the stage hears of it a frame later";
    env.Tick();
    EXPECT_EQ(journal.Count("job0:effect"), 1);
    EXPECT_FALSE(nails.JobStarted());
    EXPECT_FALSE(nails.Tool()->GetToolUsable());
    EXPECT_FALSE(nails.Tool()->InputHandler()->GetEnabled());
    EXPECT_FALSE(table.activeSelf());
    EXPECT_TRUE(hammer.activeSelf()) << "the tool stays until the second finish hook";

    env.RunUntil(env.Now() + 0.5);
    EXPECT_FALSE(hammer.activeSelf());
    const double between = journal.TimeOf("job0:F2") - journal.TimeOf("job0:before finish done");
    // The wait ends on the first frame that reaches 0.3 seconds, so it may overrun by less than
    // one frame step. The 1e-6 allows for rounding in the subtracted times.
    EXPECT_GE(between, 0.3 - 1e-6);
    EXPECT_LT(between, 0.3 + JobWorld::kStep);
    EXPECT_EQ(journal.Count("job1:started"), 1);
    EXPECT_TRUE(table.activeSelf()) << "shown again by the next job";
    EXPECT_FALSE(stage.cleared);

    paint.Finish(0);
    env.RunUntil(env.Now() + 0.5);
    EXPECT_TRUE(stage.cleared);
    EXPECT_TRUE(stage.verdict);
    EXPECT_TRUE(table.activeSelf()) << "the second job keeps its target";

    const std::vector<std::string> order = {
        "job0:effect", "job0:finish series",     "job0:F1",    "job0:before finish done",
        "job0:F2",     "job0:after finish done", "job1:series"};
    // The journal holds more entries than these seven, so the others are filtered out before
    // comparing. The comparison still fails if one of the seven is missing, doubled or out of
    // place, and it shows that the second job's series begins only after the first job's last
    // finish hook.
    std::vector<std::string> seen;
    for (const std::string& name : journal.Names())
        if (std::find(order.begin(), order.end(), name) != order.end()) seen.push_back(name);
    EXPECT_EQ(seen, order);
}

TEST_F(Journaled, TheCompletionDelayHoldsTheEffectAndTheFinishHandling) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    RecordingJob& paint = Job(level, "Paint");
    // Only the second job's view takes time, so the first job still starts at once and the delays
    // measured below begin with its report.
    Get<VirtualCamFreeLookHandler>(level, "Paint").SetDuration(0.5f);
    Drive({&nails, &paint});
    env.Tick(4);
    const double reported = env.Now();
    nails.Finish(0.7f);
    EXPECT_TRUE(nails.Completed());
    // The effect is due at 0.7 seconds, the next series at about 1.0 and the end of its camera
    // wait at about 1.6, so three seconds cover them all.
    env.RunUntil(reported + 3);

    EXPECT_NEAR(journal.TimeOf("job0:effect") - reported, 0.7, JobWorld::kStep);
    EXPECT_EQ(journal.TimeOf("job0:finish series"), journal.TimeOf("job0:effect"));
    // The next job's camera move begins 0.3 s after the first finish hook,
    // and its start waits for the view's duration plus 0.1 s.
    EXPECT_NEAR(journal.TimeOf("job1:series") - journal.TimeOf("job0:before finish done"), 0.3,
                JobWorld::kStep);
    EXPECT_NEAR(journal.TimeOf("job1:camera done") - journal.TimeOf("job1:series"), 0.6, JobWorld::kStep);
}

// One job whose view moves over `duration` seconds, with a description.
std::string DescribedJob(const std::string& description, float duration) {
    // The raw strings break off just inside the quotes around the description, which is pasted in
    // as it stands. It must therefore hold no quote or backslash, or the JSON would no longer
    // parse as meant. The duration is written as a bare number, for example 0.750000.
    return R"({"name": "Level", "children": [
        {"name": "Hammer", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveOnCollider"}]},
        {"name": "Nails", "components": [
            {"type": "RecordingJob", "settings": {"_tool": {"object": "Hammer"}, "_jobDescription": ")" +
           description + R"("}},
            {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": )" +
           std::to_string(duration) + "}}]}]}";
}

TEST_F(Journaled, ADescriptionWaitsAFifthOfASecondAndAnInstantViewDoesNotWait) {
    struct Case {
        const char* description;
        float duration;
        double expectedWait;
    };
    int made = 0;
    // The two waits add up. A description costs 0.2 seconds, and a moving view costs its duration
    // plus 0.1, so 0.75 gives 0.85 alone and 1.05 with a description. An instant view costs
    // nothing, not even the 0.1.
    for (const Case& c : {Case{"", 0, 0}, Case{"Drive the nails", 0, 0.2}, Case{"", 0.75f, 0.85},
                          Case{"Drive the nails", 0.75f, 1.05}}) {
        // Each round's only job is job0 again, so entries from the round before would be mistaken
        // for this one's. The level path changes too, because the library keeps what it has loaded
        // under a path.
        journal.entries.clear();
        const std::string path = "Levels/Described" + std::to_string(made++);
        env.Write(path, DescribedJob(c.description, c.duration));
        GameObject* level = env.library.Instantiate(path);
        ASSERT_NE(level, nullptr);
        RecordingJob& job = Job(*level, "Nails");
        EXPECT_EQ(job.JobDescription(), c.description);
        Drive({&job});
        const double begun = env.Now();
        env.RunUntil(begun + 2);
        // Each wait ends on the first frame that reaches it.
        const double waited = journal.TimeOf("job0:camera done") - begun;
        if (c.expectedWait == 0) {
            EXPECT_EQ(waited, 0) << c.description;
        }
        EXPECT_GE(waited, c.expectedWait - 1e-6) << c.description << " " << c.duration;
        // Two steps of slack, because the description wait and the view wait can each overrun by
        // up to a frame.
        EXPECT_LT(waited, c.expectedWait + 2 * JobWorld::kStep) << c.description << " " << c.duration;
    }
}

TEST_F(Journaled, AJobWithNeitherToolNorEmptyToolIsInertButStillRunsItsSeries) {
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Table", "components": [{"type": "PfFurnitureBase"}]},
        {"name": "Lost", "components": [
            {"type": "RecordingJob", "settings": {"_targetFurniture": {"object": "Table"}}}]}]})");
    // The settings give neither a tool nor the empty-tool flag, so the job skips its own set-up
    // and the table is never hidden. The stage still runs it from start to finish, so such a job
    // does not block the level.
    RecordingJob& lost = Job(level, "Lost");
    EXPECT_FALSE(lost.awakeRan);
    EXPECT_TRUE(Child(level, "Table").activeSelf()) << "its own set-up did not run";
    TestStage& stage = Drive({&lost});
    EXPECT_EQ(journal.Count("job0:started"), 1);
    EXPECT_TRUE(lost.JobStarted());
    lost.Finish(0);
    env.RunUntil(env.Now() + 1);
    EXPECT_TRUE(stage.cleared);
}

TEST_F(Journaled, AToolDestroyedDuringTheJobIsSkippedByTheFinishHooks) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    TestStage& stage = Drive({&nails});
    env.world.Destroy(Child(level, "Hammer"));
    // The frame lets the destruction take effect; from then on the job reads its tool as null, and
    // the finish hooks have to check for that.
    env.Tick();
    EXPECT_EQ(nails.Tool(), nullptr);
    nails.Finish(0);
    env.RunUntil(env.Now() + 1);
    EXPECT_TRUE(stage.cleared);
}

TEST_F(Journaled, AJobDestroyedWhileItsCameraMovesEndsItsHookQuietly) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    Get<VirtualCamFreeLookHandler>(level, "Nails").SetDuration(1.0f);
    Drive({&nails});
    env.Tick(3);
    // The view needs a second and only three frames have passed, so the job goes away in the
    // middle of its camera wait. The hook still ends, and is journaled once, but the series must
    // not go on to the next hook of a job that is gone.
    env.world.Destroy(Child(level, "Nails"));
    env.RunUntil(env.Now() + 2);
    EXPECT_EQ(journal.Count("job0:camera done"), 1);
    EXPECT_EQ(journal.Count("job0:B"), 0);
}

TEST_F(Journaled, AFailedReportShowsTheFailEffectAndClearsTheStageWithoutTheNextJob) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    RecordingJob& paint = Job(level, "Paint");
    TestStage& stage = Drive({&nails, &paint});
    // The second argument marks the report as a failure. The job then never counts as completed
    // and its completion effect stays away, but the finish hooks still run, so that part of the
    // handling must not depend on success.
    nails.Finish(0, false);
    EXPECT_FALSE(nails.Completed());
    env.RunUntil(env.Now() + 1);
    EXPECT_EQ(journal.Count("job0:effect"), 0);
    EXPECT_EQ(journal.Count("job0:F2"), 1) << "the finish handling still runs";
    EXPECT_EQ(journal.Count("job1:series"), 0);
    EXPECT_TRUE(stage.cleared);
    EXPECT_FALSE(stage.verdict);
}

TEST_F(Journaled, ASecondReportDoesNotRunTheFinishSeriesAgain) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    RecordingJob& paint = Job(level, "Paint");
    Drive({&nails, &paint});
    nails.Finish(0);
    // Comes in the same frame as the first report, before the stage has heard of that one, so the
    // second must be dropped without relying on the stage having already moved on.
    nails.Finish(0);
    env.RunUntil(env.Now() + 1);
    EXPECT_EQ(journal.Count("job0:F1"), 1);
}

TEST_F(Journaled, AnEmptyJobCompletesTheFrameAfterItStartsWithItsEffectAtTheOrigin) {
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Table", "position": [1, 2, 3], "components": [{"type": "PfFurnitureBase"}]},
        {"name": "Pause", "position": [4, 5, 6], "components": [
            {"type": "JobEmpty", "settings": {"_emptyTool": true, "_targetFurniture": {"object": "Table"}}}]}]})");
    auto& pause = Get<JobEmpty>(level, "Pause");
    EXPECT_TRUE(Child(level, "Table").activeSelf()) << "an empty job leaves its target visible";
    // The effect is looked for in this host's pool, so the host is started before the stage is
    // driven.
    ObjectPoolManager& pool = *env.StartHost().ObjectPool();
    TestStage& stage = Drive({&pause});
    EXPECT_TRUE(pause.JobStarted());
    EXPECT_FALSE(stage.cleared);
    // Checked on both sides of a single tick: the job has started but shows no effect yet, and one
    // frame later the effect is there.
    EXPECT_EQ(env.world.FindComponent<PfEffectJobComplete>(), nullptr);
    env.Tick();
    const auto* effect = env.world.FindComponent<PfEffectJobComplete>();
    ASSERT_NE(effect, nullptr) << "shown in the frame after the start";
    // The job stands at (4, 5, 6) and its target at (1, 2, 3), so the origin cannot be mistaken
    // for the place of either.
    EXPECT_EQ(effect->transform().position(), vec3(0.0f));
    EXPECT_EQ(pool.PooledCount(PrefabKind::PfEffectJobComplete), 0u);
    EXPECT_FLOAT_EQ(pause.CompleteAccuracy(), 0.0f) << "no accuracy is set";
    env.RunUntil(env.Now() + 1);
    EXPECT_TRUE(stage.cleared);
    EXPECT_TRUE(stage.verdict);
}

// A relay that notes the progress it is told.
class NotedRelay final : public DeformoRuntimeEventBase {
    WB_COMPONENT(NotedRelay)
    std::vector<float> told;
    void OnDeformoPercentageChanged(float percentage) override { told.push_back(percentage); }
};

TEST_F(Journaled, ProgressReachesEveryDeformationRelayOnTheJobsObject) {
    env.world.components().Add<NotedRelay>();
    // One relay comes before the job in the component list and one after it, so the lookup must
    // not depend on component order. The relay on the child object must hear nothing, as progress
    // stays on the job's own object.
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Bend", "components": [
            {"type": "NotedRelay"}, {"type": "RecordingJob", "settings": {"_emptyTool": true}}, {"type": "NotedRelay"}],
         "children": [{"name": "Elsewhere", "components": [{"type": "NotedRelay"}]}]}]})");
    RecordingJob& job = Job(level, "Bend");
    job.OnJobProgress(0.25f);
    job.OnJobProgress(1.0f);
    const std::vector<NotedRelay*> relays = Child(level, "Bend").GetComponents<NotedRelay>();
    ASSERT_EQ(relays.size(), 2u);
    for (NotedRelay* relay : relays) EXPECT_EQ(relay->told, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_TRUE(Get<NotedRelay>(level, "Bend/Elsewhere").told.empty());
}

// A deformation that notes when its furniture sets it up.
class NotedDeformation final : public Component, public FurnitureDeformation {
    WB_COMPONENT(NotedDeformation)
    std::string label;
    // Stays null until the test sets it, so a set-up that ran while the level was loading would
    // record nothing through it.
    std::vector<std::string>* order = nullptr;
    void AddModifier() override {
        if (order) order->push_back(label);
    }
};

TEST_F(Journaled, FurnitureSetsUpTheDeformationsOfItsTreeBeforeItsFirstFrame) {
    env.world.components().Add<NotedDeformation>();
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Chair", "components": [{"type": "NotedDeformation"}, {"type": "PfFurnitureBase"}], "children": [
            {"name": "Leg", "components": [{"type": "NotedDeformation"}], "children": [
                {"name": "Foot", "components": [{"type": "NotedDeformation"}]}]},
            {"name": "Seat", "components": [{"type": "NotedDeformation"}]},
            {"name": "Spare", "active": false, "components": [{"type": "NotedDeformation"}]}]}]})");
    std::vector<std::string> order;
    for (const char* path : {"Chair", "Chair/Leg", "Chair/Leg/Foot", "Chair/Seat", "Chair/Spare"}) {
        auto* deformation = Child(level, path).GetComponent<NotedDeformation>();
        // Labels are given after the load but before the first tick, which works because the
        // set-up waits for that frame. The path serves as the label, so the recorded order can be
        // read as a walk through the tree.
        deformation->label = path;
        deformation->order = &order;
    }
    auto& chair = Get<PfFurnitureBase>(level, "Chair");
    EXPECT_EQ(chair.DeformoRuntimes().size(), 4u) << "the inactive part is left out";
    EXPECT_TRUE(order.empty());
    // The furniture has already gathered its four deformations, so the seat is destroyed while
    // still on the list. The set-up has to pass over that entry, leaving three of the five
    // deformations in the level.
    env.world.Destroy(Child(level, "Chair/Seat"));
    env.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"Chair", "Chair/Leg", "Chair/Leg/Foot"}))
        << "own before children, depth first; a destroyed one skipped";
    env.Tick();
    EXPECT_EQ(order.size(), 3u) << "once";
}

TEST_F(Journaled, AccuracyIsClampedToTheUnitRange) {
    GameObject& level = MakeLevel(kTwoJobs);
    RecordingJob& nails = Job(level, "Nails");
    // One value below the range, one inside it and one above. The middle one must come back
    // exactly as given, so the clamp may not round or rescale.
    for (const auto& [given, kept] :
         std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.4f, 0.4f}, {1.5f, 1}}) {
        nails.SetCompleteAccuracy(given);
        EXPECT_EQ(nails.CompleteAccuracy(), kept);
    }
}

}  // namespace
}  // namespace wb::test
