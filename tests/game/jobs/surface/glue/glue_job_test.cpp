/*
 * Plays small glue levels: helper functions write the board, tool and job as JSON text, the
 * fixture loads that text and starts the stage, and simulated presses, moves and lifts drive the
 * tool frame by frame. The checks then compare what the tool has laid with what the job says about
 * its progress. Two tools are covered, one spreading blobs over tagged pads and one growing a drop
 * while the finger stays down. A level has to be started before a tool can be looked up or aimed,
 * because both go through the loaded level's root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/renderable_mesh.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/surface/glue/glue_job_components.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue_drop.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "tests/game/jobs/surface/surface_job_fixture.h"

namespace wb::test {
namespace {

// Two glue targets on the board: pads on its left and right, each its own
// collider tagged for the handler; the middle of the board is no target.
constexpr const char* kTargets = R"json(
    {"name": "Pad (Left)", "position": [-1.2, 0.01, 0], "tag": "TagColliderForInputDetect",
     "components": [{"type": "BoxCollider", "settings": {"size": [1, 0.02, 1]}}]},
    {"name": "Pad (Right)", "position": [1.2, 0.01, 0], "tag": "TagColliderForInputDetect",
     "components": [{"type": "BoxCollider", "settings": {"size": [1, 0.02, 1]}}]})json";

// The targets text is pasted in as raw JSON, so a test can pass a list with a null in it. The
// brackets after it close the settings, the override, the list and the tool, in that order.
std::string GlueTool(
    std::string_view targets = R"json([{"object": "Pad (Left)"}, {"object": "Pad (Right)"}])json") {
    return R"({"template": "Prefabs/Tool/PfToolGlue", "name": "Glue", "overrides": [{"type": "PfToolGlue",
        "settings": {"simulatedDampening": -1, "_glueTargets": )" +
           std::string(targets) + "}}]}";
}

// The needed count is a setting of the tool here, while GlueJob puts it on the job. The default
// target is a path, so the level must hold a Board with a child named Spot.
std::string DropTool(int needed, std::string_view target = R"({"object": "Board/Spot"})") {
    return R"({"template": "Prefabs/Tool/PfToolGlueDrop", "name": "Dropper", "position": [0, 1, -1],
        "overrides": [{"type": "PfToolGlueDrop", "settings": {"_neededGlueCount": )" +
           std::to_string(needed) + R"(, "_glueTarget": )" + std::string(target) + "}}]}";
}

// A board with a spot for drops.
std::string BoardWithSpot() {
    return R"({"name": "Board", "components": [{"type": "PfFurnitureBase"}], "children": [
        {"name": "Spot", "position": [0, 0.05, 0]}]})";
}

// Extra is pasted straight after the number, so unless it is empty it has to begin with a comma to
// keep the JSON valid.
std::string GlueJob(int needed, std::string_view extra = "") {
    return JobNode(0, "JobApplyGlue",
                   R"("_tool": {"object": "Glue"}, "_targetFurniture": {"object": "Board"},
                      "_hideTargetAfterJobFinish": false, "_neededGlueCount": )" +
                       std::to_string(needed) + std::string(extra));
}

std::string DropJob(std::string_view extra = "") {
    return JobNode(0, "JobApplyGlueDrop",
                   R"("_tool": {"object": "Dropper"}, "_targetFurniture": {"object": "Board"},
                      "_hideTargetAfterJobFinish": false)" +
                       std::string(extra));
}

class GlueJobTest : public SurfaceJobTest {
protected:
    // The level text names the glue components by type, so they are registered before a test can
    // load a level.
    GlueJobTest() { RegisterGlueJobComponents(env.world.components()); }

    // Reports are counted only after WaitForJob, so the count covers what the test does once the
    // job is ready.
    JobApplyGlue& StartGlueLevel(int needed, const std::string& tool = GlueTool()) {
        env.StartHost();
        // The two pads travel as one string with a comma between them; substr(1) drops the line
        // break that opens kTargets.
        MakeLevel(SurfaceLevel({PaintableBoard(), std::string(kTargets).substr(1), tool}, {GlueJob(needed)}));
        JobApplyGlue& job = Job<JobApplyGlue>();
        StartStage();
        WaitForJob(job);
        CountReports(job);
        return job;
    }
    JobApplyGlueDrop& StartDropLevel(int needed, std::string_view extra = "") {
        env.StartHost();
        MakeLevel(SurfaceLevel({BoardWithSpot(), DropTool(needed)}, {DropJob(extra)}));
        JobApplyGlueDrop& job = Job<JobApplyGlueDrop>();
        StartStage();
        WaitForJob(job);
        CountReports(job);
        return job;
    }
    PfToolGlue& Glue() const { return *root->FindChild("Glue")->GetComponent<PfToolGlue>(); }
    PfToolGlueDrop& Dropper() const { return *root->FindChild("Dropper")->GetComponent<PfToolGlueDrop>(); }
    // The tool works at an offset from the finger, and the simulated position of touch (0, 0) is
    // that offset. Subtracting it puts the tool, not the finger, over the point: with an offset of
    // (0, 100), a point at (540, 900) is pressed at (540, 800).
    vec2 Aim(const vec3& at) const { return ScreenOf(at) - Glue().GetTouchSimulatedPosition(vec2(0.0f)); }
    // Holds the finger down for `frames` frames.
    void Hold(int frames) {
        // Moving to where the finger already is passes a frame without travel. At 64 frames a
        // second, Hold(70) lasts about 1.09 s.
        for (int i = 0; i < frames; ++i) MoveTo(finger);
    }
};

TEST_F(GlueJobTest, SpreadingCompletesInTheFrameOfTheSeventiethBlobAndLaterBlobsChangeNothing) {
    JobApplyGlue& job = StartGlueLevel(70);
    PfToolGlue& glue = Glue();
    ASSERT_TRUE(glue.IsWired());
    EXPECT_EQ(glue.NeededGlueCount(), 70) << "handed to the tool";
    Press(Aim({-1.2f, 0.02f, 0}));
    ASSERT_NE(glue.UIProgressComplete(), nullptr);
    int completedAt = -1;
    for (int frame = 0; frame < 100; ++frame) {
        // The finger swings two pixels to the left and back, so it keeps rubbing yet stays over
        // the left pad.
        MoveTo(finger + vec2(frame % 2 ? 2.0f : -2.0f, 0));
        if (completedAt < 0 && job.IsCompleted()) {
            completedAt = static_cast<int>(glue.AllGlues().size());
            EXPECT_FLOAT_EQ(glue.CurrentCompletePercentage(), 1.0f);
        }
        // Together with completedAt this pins both sides of the limit: not complete below 70
        // blobs, complete at 70.
        if (static_cast<int>(glue.AllGlues().size()) < 70) {
            EXPECT_FALSE(job.IsCompleted()) << glue.AllGlues().size() << " blobs";
        }
    }
    EXPECT_EQ(completedAt, 70) << "completed in the frame of the 70th blob";
    Release();
    // The loop laid glue past the limit; these frames give a second report time to show up before
    // the count is checked.
    env.Tick(40);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
    // Blobs lie under the target they were laid on.
    EXPECT_EQ(glue.AllGlues()[0]->gameObject().parent(), root->FindChild("Pad (Left)"));
}

// The pads cover x from -1.7 to -0.7 and from 0.7 to 1.7, so the point at x = 0 is 0.7 away from
// both.
TEST_F(GlueJobTest, RubbingOutsideTheTargetsLaysNothing) {
    StartGlueLevel(70);
    Press(Aim({0, 0.0f, 0}));
    Hold(20);
    EXPECT_TRUE(Glue().AllGlues().empty());
    Release();
}

// With a need of zero, a plain laid-over-needed ratio would divide by zero; the percentage has to
// read exactly 1, which NaN or infinity would fail.
TEST_F(GlueJobTest, ANeedOfZeroCompletesAtTheFirstBlob) {
    JobApplyGlue& job = StartGlueLevel(0);
    Press(Aim({1.2f, 0.02f, 0}));
    MoveTo(finger + vec2(1, 0));
    EXPECT_GE(Glue().AllGlues().size(), 1u);
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_FLOAT_EQ(Glue().CurrentCompletePercentage(), 1.0f);
    Release();
}

// One null entry disables the whole tool: the press aims at the left pad, which does exist, and
// still lays nothing.
TEST_F(GlueJobTest, AToolWithAMissingTargetIsLeftUnwired) {
    StartGlueLevel(70, GlueTool(R"json([{"object": "Pad (Left)"}, null])json"));
    EXPECT_FALSE(Glue().IsWired());
    Press(Aim({-1.2f, 0.02f, 0}));
    Hold(5);
    EXPECT_TRUE(Glue().AllGlues().empty());
    Release();
}

TEST_F(GlueJobTest, APressThatBeganOnTheInterfaceLaysGlueWithoutABar) {
    // A need of 500 is far beyond what five held frames can lay, so the job stays open for the
    // last check.
    JobApplyGlue& job = StartGlueLevel(500);
    PfToolGlue& glue = Glue();
    // The press lands while the tool is switched off, so no bar is taken, then
    // the tool is switched on with the finger already held and sliding.
    glue.SetToolUsable(false);
    Press(Aim({-1.2f, 0.02f, 0}));
    glue.SetToolUsable(true);
    Hold(5);
    EXPECT_EQ(glue.UIProgressComplete(), nullptr);
    EXPECT_FALSE(job.IsCompleted());
    Release();
}

TEST_F(GlueJobTest, ABlobIsFlatExactlyOneSecondAfterItWasLaid) {
    StartGlueLevel(70);
    Press(Aim({-1.2f, 0.02f, 0}));
    MoveTo(finger + vec2(1, 0));
    const double laid = env.Now();
    Release();
    ASSERT_EQ(Glue().AllGlues().size(), 1u) << "one blob in the frame of the first move";
    PfGlue& blob = *Glue().AllGlues()[0];
    EXPECT_TRUE(blob.IsMelting());
    // Stops one step short of the full second, so the single Tick below lands exactly on it. The
    // finger is already up, which shows that melting goes on without it.
    env.RunUntil(laid + 1.0 - JobWorld::kStep);
    EXPECT_TRUE(blob.IsMelting());
    EXPECT_LT(blob.MeltProgress(), 1.0f);
    env.Tick();
    EXPECT_FALSE(blob.IsMelting());
    EXPECT_EQ(blob.MeltProgress(), 1.0f);
    const Mesh& mesh = *blob.gameObject().GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.Vertices(), blob.TargetVertices()) << "twice as wide, a twentieth as high";
    // Keeps the comparison above from passing on a mesh whose vertices have all collapsed to the
    // origin.
    const vec3 v = blob.TargetVertices()[1];
    EXPECT_NE(v, vec3(0.0f));
}

TEST_F(GlueJobTest, TheDropJobReportsAThirdTwoThirdsAndOneAndCompletesOnTheThirdFullDrop) {
    JobApplyGlueDrop& job = StartDropLevel(3);
    PfToolGlueDrop& dropper = Dropper();
    ASSERT_TRUE(dropper.IsWired());
    std::vector<float> completions;
    // The handler already set is copied and called from the new one. Without that call the drops
    // would be recorded here but would not reach the job, and it could not complete.
    const auto stage = dropper.OnGlueDroped;
    dropper.OnGlueDroped = [&, stage](GameObject* target, float completion, std::int32_t count) {
        completions.push_back(completion);
        if (stage) stage(target, completion, count);
    };
    for (int drop = 0; drop < 3; ++drop) {
        Press({540, 1200});
        Hold(70);  // a little over the second a drop takes
        Release();
    }
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_FLOAT_EQ(completions[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(completions[1], 2.0f / 3);
    EXPECT_FLOAT_EQ(completions[2], 1.0f);
    EXPECT_TRUE(job.IsCompleted());
    env.Tick(30);
    EXPECT_EQ(reports, 1);
}

TEST_F(GlueJobTest, LiftingAfterSixTenthsOfASecondThrowsTheHalfDropAwayAndTheNextStartsFromNothing) {
    StartDropLevel(3);
    PfToolGlueDrop& dropper = Dropper();
    Press({540, 1200});
    Hold(38);  // 0.6 s
    // The pointer is still used after the lift: the drop goes back to the pool switched off, so
    // its object can be inspected.
    PfGlue* half = dropper.CurrentGlue();
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(half->transform().localScale().x, 0.6f * half->OriginalLocalScale().x, 0.02f);
    EXPECT_FALSE(half->EnableCollider()) << "a growing drop has no collider";
    Release();
    EXPECT_EQ(dropper.CurrentGlue(), nullptr);
    EXPECT_FALSE(half->gameObject().activeSelf()) << "back in the pool";
    EXPECT_TRUE(dropper.AllGlues().empty());
    EXPECT_EQ(dropper.UIProgressComplete(), nullptr);
    Press({540, 1200});
    MoveTo(finger);
    ASSERT_NE(dropper.CurrentGlue(), nullptr);
    // A drop that resumed would stand near 0.6 of its full size; one that starts over has had only
    // a frame or two of its second, well under a tenth.
    EXPECT_LT(dropper.CurrentGlue()->transform().localScale().x,
              0.1f * dropper.CurrentGlue()->OriginalLocalScale().x);
    Release();
}

TEST_F(GlueJobTest, TheDropperHoversBesideItsTargetAndAtTheTargetStaysThereWithoutNaN) {
    // Equal points give no direction to normalise, so the point itself must come back. In the next
    // case the result lies half a unit from the first point towards the second, at z = -0.5.
    EXPECT_EQ(PfToolGlueDrop::HoverPoint({1, 2, 3}, {1, 2, 3}, 0.1f), vec3(1, 2, 3));
    const vec3 beside = PfToolGlueDrop::HoverPoint({0, 0, 0}, {0, 0, -2}, 0.5f);
    EXPECT_NEAR(beside.z, -0.5f, 1e-6f);
    StartDropLevel(3);
    const vec3 spot = root->FindChild("Board/Spot")->transform().position();
    EXPECT_NEAR(glm::distance(Dropper().transform().position(), spot), 0.22f, 1e-4f);
}

// With a need of one, a single full drop completes the job, and the furniture can then be fetched
// under id 4.
TEST_F(GlueJobTest, TheDropJobHandsItsFurnitureOnUnderItsHandOverId) {
    JobApplyGlueDrop& job = StartDropLevel(1, R"(, "_jobParamHandOverID": 4)");
    Press({540, 1200});
    Hold(70);
    Release();
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_EQ(JobParameter::GetParameter(4), root->FindChild("Board"));
}

// Runs in a plain World without the fixture: the object has neither a mesh to flatten nor a
// collider to switch, so melting must not stay on.
TEST(PfGlueTest, ABlobWithoutMeshOrColliderSkipsQuietly) {
    World world;
    GameObject& bare = world.CreateObject("Bare");
    PfGlue& glue = bare.AddComponent<PfGlue>();
    glue.Initialize();
    glue.StartMelting();
    world.Tick(1.0f / 64);
    EXPECT_FALSE(glue.IsMelting());
    EXPECT_FALSE(glue.EnableCollider());
}

}  // namespace
}  // namespace wb::test
