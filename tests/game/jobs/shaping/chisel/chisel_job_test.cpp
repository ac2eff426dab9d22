// The chisel job played through the scripted pointer: a unit block at the
// origin seen from z = -10; the chisel stands below it on a start line along
// x, cuts upwards (up the screen) and takes slabs 0.3 wide along x.

#include <gtest/gtest.h>

#include <string>

#include "engine/deform/register_deform_components.h"
#include "engine/input/pointer_script.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/shaping/chisel/chisel_components.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"
#include "game/jobs/surface/surface_job_components.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// P1 and P2 are 0.3 apart, which sets the slab width. The start line runs from x = -0.35 to 0.25,
// so slabs at factors 0, 0.5 and 1 cover -0.5 to -0.2, -0.2 to 0.1 and 0.1 to 0.4: three
// neighbours with no overlap, leaving 0.1 of the block. The chisel's turn of -90 degrees about x
// points its local z, and so the From-To direction, up along world y.
constexpr const char* kChiselLevel = R"({"name": "Level", "children": [
    {"name": "Block", "components": [{"type": "PfFurnitureBase"}], "children": [
        {"name": "Wood", "components": [
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "MeshRenderer", "settings": {"materials": ["Materials/PaintRed.mat"]}},
            {"type": "MeshCollider", "settings": {"sharedMesh": "Meshes/Box.obj"}},
            {"type": "ShatterUvMapper"}, {"type": "MyShatterTool"},
            {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Y", "_bendAngleBegin": 0, "_bendAngleEnd": 60}}]},
        {"name": "LineFrom", "position": [-0.35, -1, 0]}, {"name": "LineTo", "position": [0.25, -1, 0]}]},
    {"name": "Chisel", "rotation": [-90, 0, 0], "components": [
        {"type": "PfToolChisel", "settings": {"_peelingTarget": {"object": "Block/Wood"},
            "_splitingPlanePoint1": {"object": "Chisel/P1"}, "_splitingPlanePoint2": {"object": "Chisel/P2"},
            "_toolStartlineFrom": {"object": "Block/LineFrom"}, "_toolStartlineTo": {"object": "Block/LineTo"}}},
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "Chisel/From"},
            "_to": {"object": "Chisel/To"}}}],
        "children": [{"name": "P1", "position": [-0.15, 0, 0]}, {"name": "P2", "position": [0.15, 0, 0]},
                     {"name": "From"}, {"name": "To", "position": [0, 0, 1]}]},
    {"name": "Job", "components": [{"type": "JobChisel", "settings": {"_tool": {"object": "Chisel"},
        "_targetFurniture": {"object": "Block"}, "_hideTargetAfterJobFinish": false}}]},
    {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";

// Builds the level in the constructor; a test then calls StartStage before it touches the chisel.
class ChiselJob : public ::testing::Test {
protected:
    ChiselJob() {
        // The component types named in the level must be registered before Instantiate reads it.
        ComponentRegistry& r = env.world.components();
        RegisterDeformComponents(r);
        RegisterSurfaceJobComponents(r);
        RegisterGeometryComponents(r);
        RegisterChiselComponents(r);
        RegisterFlowComponents(r);
        env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
        env.StartHost();
        env.Write("Levels/Chisel", kChiselLevel);
        root = env.library.Instantiate("Levels/Chisel");
        // Google Test's fatal assertions cannot be used in a constructor, so a failed load leaves
        // null here and StartStage asserts on it.
        job = root ? root->FindChild("Job")->GetComponent<JobChisel>() : nullptr;
        stage = root ? root->FindChild("Stage")->GetComponent<StageBase>() : nullptr;
    }
    void StartStage() {
        ASSERT_NE(job, nullptr);
        env.Tick();
        stage->HandleReadyStage();
        stage->HandleStartStage();
        // The limit of 400 ticks turns a job that never starts into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 400 && !job->JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job->JobStarted());
        // The handler already in place is kept and called after counting, so the stage still
        // receives the report.
        const auto forward = job->OnJobComplete;
        job->OnJobComplete = [this, forward](JobBase* j, bool ok) {
            ++reports;
            if (forward) forward(j, ok);
        };
        env.Tick(30);
    }
    PfToolChisel& Chisel() const { return *job->Chisel(); }
    void Drag(vec2 from, vec2 to, int frames = 12) {
        env.pointer.Play(PointerScript().PressAt(from).DragTo(to, frames).Release());
        // Three ticks more than the drag itself leave room for the press and the release.
        env.Tick(frames + 3);
    }
    // Slides the chisel to `factor` from where it is, then pushes a slab off.
    void Cut(float factor) {
        // The slide is relative to the factor the chisel rests at. From a base of 0.5, a cut at 0
        // gives -0.5 x 540 = -270 pixels, so the finger goes left from 540 to 270.
        const float pixels = (factor - Chisel().BaseStartLine()) * Chisel().MaxDragDistance();
        Drag(vec2(540, 300), vec2(540 + pixels, 300));
        env.Tick(20);
        // Both legs move 50 pixels a frame, 200 in 4 and then 1200 in 24. The first leg alone is
        // longer than the 130.6 pixels that start a cut.
        env.pointer.Play(PointerScript()
                             .PressAt(vec2(540, 300))
                             .DragTo(vec2(540, 500), 4)
                             .DragTo(vec2(540, 1700), 24)
                             .Release());
        env.Tick(30);
        // Two more seconds let the cut end before the caller reads the percentage or the mode.
        env.RunUntil(env.Now() + 2.0);
    }

    JobWorld env;
    GameObject* root = nullptr;
    JobChisel* job = nullptr;
    StageBase* stage = nullptr;
    int reports = 0;
};

TEST_F(ChiselJob, AQuarterScreenDragMovesTheChiselToTheEndOfItsLineAndAWholeOneClamps) {
    StartStage();
    ASSERT_TRUE(job->IsWired());
    ASSERT_TRUE(Chisel().IsWired());
    // Half of the 1080 pixel screen width. The 270 pixels dragged next are therefore half the
    // line, enough to go from the middle to the end.
    EXPECT_FLOAT_EQ(Chisel().MaxDragDistance(), 540.0f);
    env.pointer.Play(PointerScript().PressAt(vec2(300, 300)).DragTo(vec2(300 + 270, 300), 10).Hold(1));
    env.Tick(11);
    EXPECT_NEAR(Chisel().CurrentStartLineFactor(), 1.0f, 1e-4f);
    // There is no new press: the finger is still down from the script before. It goes back to x =
    // 50 and then far past what the line needs, so the factor has to stop at 1.
    env.pointer.Play(PointerScript().DragTo(vec2(50, 300), 4).DragTo(vec2(1080, 300), 10).Release());
    env.Tick(16);
    EXPECT_FLOAT_EQ(Chisel().CurrentStartLineFactor(), 1.0f);
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveOnStartLine)
        << "a sideways drag cuts nothing";
    // The factor is checked first and the position after 40 more ticks, when the chisel should
    // stand on LineTo.
    env.Tick(40);
    ExpectNear(Chisel().transform().position(), vec3(0.25f, -1, 0), 1e-3f);
}

TEST_F(ChiselJob, AShortOrCrosswiseDragStartsNoCut) {
    StartStage();
    // 6.8 % of the longer side is 130.6 pixels.
    Drag(vec2(540, 300), vec2(540, 300 + 125));
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveOnStartLine);
    // At 400 pixels this drag is long enough, but it runs sideways and slightly down, so its
    // direction has to rule it out.
    Drag(vec2(540, 300), vec2(540 - 400, 300 - 5));
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveOnStartLine);
    // One piece means that the block is still whole.
    EXPECT_EQ(Chisel().RemainedCount(), 1u);
    // 140 pixels are 7.3 % of 1920, against 6.5 % for the 125 above. The finger stays down so that
    // the mode is read during the cut.
    env.pointer.Play(PointerScript().PressAt(vec2(540, 300)).DragTo(vec2(540, 300 + 140), 6).Hold(1));
    env.Tick(8);
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveForChisel) << "just over the share cuts";
}

TEST_F(ChiselJob, ThreeSlabsOfThreeTenthsCompleteAtTheEndOfTheThirdCutNotBefore) {
    StartStage();
    Cut(0.0f);
    EXPECT_NEAR(Chisel().TargetPiecePercentage(), 0.3f, 1e-3f);
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveOnStartLine);
    Cut(0.5f);
    EXPECT_NEAR(Chisel().TargetPiecePercentage(), 0.6f, 1e-3f);
    EXPECT_EQ(reports, 0);
    // The third cut: half way through, nothing yet.
    const float pixels = (1.0f - Chisel().BaseStartLine()) * Chisel().MaxDragDistance();
    Drag(vec2(540, 300), vec2(540 + pixels, 300));
    env.Tick(20);
    // The script ends without a release, which leaves the cut part of the way up for the checks
    // that follow.
    env.pointer.Play(
        PointerScript().PressAt(vec2(540, 300)).DragTo(vec2(540, 500), 4).DragTo(vec2(540, 800), 8).Hold(2));
    env.Tick(15);
    // The third slab counts as taken while its cut is still under way, so the percentage alone
    // must not complete the job.
    EXPECT_NEAR(Chisel().TargetPiecePercentage(), 0.9f, 1e-3f);
    ASSERT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveForChisel);
    env.Tick(40);
    EXPECT_EQ(reports, 0) << "0.9 is reached, but the cut has not ended";
    // Carries on from the held finger at y = 800, so it finishes the same cut and does not start
    // another.
    env.pointer.Play(PointerScript().DragTo(vec2(540, 1700), 20).Release());
    env.Tick(80);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(job->CompleteAccuracy(), 1.0f);
}

TEST_F(ChiselJob, WithNoBlockUnderTheLineTheCutIsRefused) {
    StartStage();
    Cut(0.0f);
    // Back over the slab's gap: nothing left there.
    const float pixels = (0.0f - Chisel().BaseStartLine()) * Chisel().MaxDragDistance();
    // Undoes whatever slide the cut left behind, so the chisel stands at factor 0 again, where the
    // slab from x = -0.5 to -0.2 is gone.
    Drag(vec2(540, 300), vec2(540 + pixels, 300));
    env.Tick(20);
    const float taken = Chisel().TargetPiecePercentage();
    // 400 pixels straight up would start a cut anywhere there was wood, so the refusal comes from
    // the gap and not from the gesture.
    Drag(vec2(540, 300), vec2(540, 700));
    EXPECT_EQ(Chisel().MoveMode(), PfToolChisel::ChiselMoveMode::MoveOnStartLine);
    EXPECT_FLOAT_EQ(Chisel().TargetPiecePercentage(), taken);
}

}  // namespace
}  // namespace wb::test
