// The bot's chisel strategy, found through StrategyFor, carves a tall block
// from the side through the pointer alone: the chisel stands left of the
// block on a start line up the screen, slides along it with vertical drags
// and pushes across the block, taking slabs 0.3 high.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "engine/deform/register_deform_components.h"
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

// A block 0.6 wide and 1.5 high at the origin; five slabs of 0.3 along y.
constexpr const char* kTallBlockLevel = R"({"name": "Level", "children": [
    {"name": "Block", "components": [{"type": "PfFurnitureBase"}], "children": [
        {"name": "Wood", "scale": [0.6, 1.5, 0.6], "components": [
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "MeshRenderer", "settings": {"materials": ["Materials/PaintRed.mat"]}},
            {"type": "MeshCollider", "settings": {"sharedMesh": "Meshes/Box.obj"}},
            {"type": "ShatterUvMapper"}, {"type": "MyShatterTool"},
            {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "X", "_bendAngleBegin": 0, "_bendAngleEnd": 40}}]},
        {"name": "LineFrom", "position": [-1, -0.6, 0]}, {"name": "LineTo", "position": [-1, 0.6, 0]}]},
    {"name": "Chisel", "position": [-1, 0, 0], "rotation": [0, 90, -90], "components": [
        {"type": "PfToolChisel", "settings": {"_peelingTarget": {"object": "Block/Wood"},
            "_splitingPlanePoint1": {"object": "Chisel/P1"}, "_splitingPlanePoint2": {"object": "Chisel/P2"},
            "_toolStartlineFrom": {"object": "Block/LineFrom"}, "_toolStartlineTo": {"object": "Block/LineTo"},
            "_inputDragMode": "DragVertical"}},
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "Chisel/From"},
            "_to": {"object": "Chisel/To"}, "_targetDragRatio": 0.35}}],
        "children": [{"name": "P1", "position": [-0.15, 0, 0]}, {"name": "P2", "position": [0.15, 0, 0]},
                     {"name": "From"}, {"name": "To", "position": [0, 0, 1]}]},
    {"name": "Job", "components": [{"type": "JobChisel", "settings": {"_tool": {"object": "Chisel"},
        "_targetFurniture": {"object": "Block"}, "_hideTargetAfterJobFinish": false}}]},
    {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";

// Same setup as a played level, but the camera is kept as well, because the strategy needs it in
// Step.
class ChiselStrategyTest : public ::testing::Test {
protected:
    ChiselStrategyTest() {
        // Registration comes before Instantiate, which looks up the component types named in the
        // level.
        ComponentRegistry& r = env.world.components();
        RegisterDeformComponents(r);
        RegisterSurfaceJobComponents(r);
        RegisterGeometryComponents(r);
        RegisterChiselComponents(r);
        RegisterFlowComponents(r);
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
        env.StartHost();
        env.Write("Levels/TallChisel", kTallBlockLevel);
        root = env.library.Instantiate("Levels/TallChisel");
        // Null when the level fails to load; the test asserts on the job before using it.
        job = root ? root->FindChild("Job")->GetComponent<JobChisel>() : nullptr;
        stage = root ? root->FindChild("Stage")->GetComponent<StageBase>() : nullptr;
    }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    JobChisel* job = nullptr;
    StageBase* stage = nullptr;
};

TEST_F(ChiselStrategyTest, CarvesATallBlockFromTheSideWithVerticalSlides) {
    ASSERT_NE(job, nullptr);
    env.Tick();
    stage->HandleReadyStage();
    stage->HandleStartStage();
    // Gives the start series up to 400 ticks, then the assertion below fails instead of the loop
    // running on.
    for (int i = 0; i < 400 && !job->JobStarted(); ++i) env.Tick();
    ASSERT_TRUE(job->JobStarted());
    int reports = 0;
    const auto forward = job->OnJobComplete;
    // Counts successful reports alone, then passes every report on to the handler that was there
    // before.
    job->OnJobComplete = [&reports, forward](JobBase* j, bool ok) {
        if (ok) ++reports;
        if (forward) forward(j, ok);
    };
    env.Tick(30);
    const PfToolChisel& chisel = *job->Chisel();
    ASSERT_TRUE(chisel.IsWired());
    // Vertical dragging measures the slide against the screen's height.
    EXPECT_FLOAT_EQ(chisel.MaxDragDistance(), 0.5f * env.pointer.screenSize().y);

    // Looked up from the job itself, so the test also covers the choice of strategy.
    JobStrategy* strategy = StrategyFor(*job);
    ASSERT_NE(strategy, nullptr);
    const vec2 screen = env.pointer.screenSize();
    // Started at the wrong ends on purpose: the first sample, which lies between 0 and 1, replaces
    // both.
    float lowest = 1, highest = 0;
    int offScreen = 0;
    // The cap of 3600 frames ends a bot that gets stuck, and the report count below then fails
    // with 0.
    for (int frame = 0; frame < 60 * 60 && reports == 0; ++frame) {
        // The strategy moves the pointer before the tick, so the game sees the new position in the
        // same frame.
        strategy->Step(*job, *camera, env.pointer);
        env.Tick();
        // A finger never leaves the glass: every slide fits on the screen.
        const vec2 at = env.pointer.position();
        // A position exactly on the edge still counts as on the screen, and a lifted finger is not
        // checked at all.
        if (env.pointer.held() && (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y)) ++offScreen;
        lowest = std::min(lowest, chisel.CurrentStartLineFactor());
        highest = std::max(highest, chisel.CurrentStartLineFactor());
    }
    // The loop stops on the report, which may come in the middle of a gesture. Lifting the finger
    // and ticking once lets the held check below see the final state.
    strategy->Release(env.pointer);
    env.Tick();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(offScreen, 0);
    EXPECT_FALSE(env.pointer.held());
    // A slab is 0.3 of 1.5, or 0.2 of the block. Four slabs make 0.8 and fall short of 0.9, so the
    // fifth is needed.
    EXPECT_GE(chisel.TargetPiecePercentage(), 0.9f);
    EXPECT_EQ(job->CompleteAccuracy(), 1.0f);
    // Five slabs stacked up the block: the chisel reached both ends of its line.
    EXPECT_LT(lowest, 0.05f);
    // The line runs from y = -0.6 to 0.6 and a slab reaches 0.15 to either side, so its ends match
    // the lowest and highest slabs, -0.75 to -0.45 and 0.45 to 0.75. The allowance of 0.05 is 0.06
    // units along the line.
    EXPECT_GT(highest, 0.95f);
}

}  // namespace
}  // namespace wb::test
