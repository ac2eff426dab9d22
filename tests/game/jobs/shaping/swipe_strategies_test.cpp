// The bot's slice, sheet and bend strategies, found through StrategyFor,
// play their jobs through the pointer alone: a cut across the screen in
// several strokes, a material tried on the chooser before the roll, a bend
// dragged up to its end.

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "app/autoplay/sheet_strategy.h"
#include "app/autoplay/slice_strategy.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/material_manager.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"
#include "tests/game/jobs/shaping/swipe_job_fixture.h"

namespace wb::test {
namespace {

// Writes a one-job level as JSON and lets the strategy that StrategyFor picks for the job play it
// to the end. Tool and Level return text only: the tool's overrides name markers that Level
// places, and the job is found again under the fixed name "Job". Each test starts the host, makes
// its level, calls StartStage so that reports are counted, and then hands the job to PlayToTheEnd.
// What is checked afterwards is the state left behind: pieces, material or accuracy.
std::string Tool(const std::string& prefab, bool plane = false) {
    // The references go by object name, so "From", "To" and "Point" must match the names in Level,
    // and the name "Tool" must match the job's `_tool`. With `plane` set, a second override,
    // starting with its own comma, joins the same array.
    return R"({"template": "Prefabs/Tool/)" + prefab + R"(", "name": "Tool", "overrides": [
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "From"}, "_to": {"object": "To"}}})" +
           (plane ? R"(, {"type": "PfToolSlice", "settings": {"_pointForMakePlane": {"object": "Point"}}})"
                  : "") +
           "]}";
}

// One job over `furniture`, its markers from `from` to `to` (the plane
// point behind the middle).
std::string Level(const std::string& furniture, const std::string& tool, const std::string& job,
                  const std::string& from, const std::string& to) {
    // `furniture` and `job` land inside JSON arrays, while `from` and `to` are whole arrays such
    // as "[-2, 0, -1]". The plane point at z 1 lies 2 behind markers at z -1, seen from the camera
    // at z -10.
    return R"({"name": "Level", "children": [
        {"name": "Furniture", "components": [{"type": "PfFurnitureBase"}], "children": [)" +
           furniture + R"(]},
        {"name": "From", "position": )" +
           from + R"(}, {"name": "To", "position": )" + to + R"(},
        {"name": "Point", "position": [0, 0, 1]},
        )" +
           tool + R"(,
        {"name": "Job", "components": [)" +
           job + R"(]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

// Builds on the fixture's `reports` counter, which stays 0 unless StartStage has wrapped the job's
// completion callback first.
class SwipeStrategyTest : public SwipeJobTest {
protected:
    // Steps the strategy for the job until the stage hears of its end.
    JobStrategy& PlayToTheEnd(const JobBase& job) {
        JobStrategy* strategy = StrategyFor(job);
        EXPECT_NE(strategy, nullptr);
        // At most 1280 frames, so a strategy that gets stuck ends in a failed report count instead
        // of a hanging test.
        for (int frame = 0; strategy && frame < 64 * 20 && reports == 0; ++frame) {
            // The strategy acts on the pointer before the tick, so its input is there for the
            // frame that follows.
            strategy->Step(job, *camera, env.pointer);
            env.Tick();
        }
        // The job can end in the middle of a stroke with the finger still down. The extra tick
        // lets the release arrive before `held()` is checked.
        if (strategy) strategy->Release(env.pointer);
        env.Tick();
        // 0 means the frames ran out; 2 would mean that the job reported again around the release.
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(env.pointer.held());
        return *strategy;
    }
};

// The cut runs across the screen, wider than 1080 pixels take in one go at
// 0.4 x 1920 / 0.7.
TEST_F(SwipeStrategyTest, TheSliceStrategyCutsAcrossTheScreenInSeveralStrokes) {
    StartHost();
    MakeLevel(Level(R"({"name": "Targets", "children": [{"name": "Cube", "components": [
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "ShatterUvMapper"}, {"type": "MyShatterTool"}]}]})",
                    Tool("PfToolSlice", true),
                    R"({"type": "JobSlice", "settings": {"_tool": {"object": "Tool"},
                        "_hideTargetAfterJobFinish": false, "_rootSlicingTarget": {"object": "Furniture/Targets"}}})",
                    "[-2, 0, -1]", "[2, 0, -1]"));
    const JobSlice& job = Get<JobSlice>("Job");
    StartStage(job);
    // The cast to a reference throws std::bad_cast when StrategyFor picked another kind of
    // strategy, which fails the test.
    auto& strategy = dynamic_cast<SliceStrategy&>(PlayToTheEnd(job));
    // The whole way takes 0.4 * 1920 / 0.7, about 1097 pixels, so even a stroke over the full 1080
    // gets no further than about 0.98.
    EXPECT_GE(strategy.swipe().strokes(), 2);
    EXPECT_EQ(job.RemovedPieces().size(), 1u);
}

TEST_F(SwipeStrategyTest, TheSheetStrategyTriesTheNextMaterialThenRollsTheSheetDown) {
    // The host is kept because the last check compares the sheet's material with the one its
    // material manager loaded.
    Managers& host = StartHost();
    MakeLevel(Level(
        R"({"name": "Sheet", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "MeshRenderer"},
            {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "X", "_bendAngleBegin": 360, "_bendAngleEnd": 0}}]})",
        Tool("PfToolSheet"),
        R"({"type": "JobApplySheet", "settings": {"_tool": {"object": "Tool"},
                        "_hideTargetAfterJobFinish": false, "_runtimeSheet": {"object": "Furniture/Sheet"},
                        "_currentSheetType": "Sheet3"}})",
        "[-2, 0, -1]", "[2, 0, -1]"));
    const JobApplySheet& job = Get<JobApplySheet>("Job");
    StartStage(job);
    // StartStage has waited for the job to start, so the chooser must exist by now. It is fetched
    // before playing, while the job still waits for input.
    const Ref<PfUIChooseSheet> chooser(job.UIChooseSheet());
    ASSERT_TRUE(chooser);
    PlayToTheEnd(job);
    // The level starts on Sheet3, so Sheet4 proves that the strategy tapped the chooser. The
    // renderer is checked as well, since the choice has to reach the sheet and not just the menu.
    EXPECT_EQ(chooser->CurrentSheetType(), DescriptorElement::SheetType::Sheet4);
    EXPECT_EQ(Get<MeshRenderer>("Furniture/Sheet").sharedMaterial(), host.Materials()->materialSheet4);
}

TEST_F(SwipeStrategyTest, TheBendStrategyDragsThePartToTheEndOfItsBend) {
    StartHost();
    MakeLevel(Level(
        R"({"name": "Rod", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Y", "_bendAngleBegin": 90, "_bendAngleEnd": 0}}]})",
        Tool("PfToolBendableObject"),
        R"({"type": "JobApplyBend", "settings": {"_tool": {"object": "Tool"},
                        "_hideTargetAfterJobFinish": false, "_bendObject": {"object": "Furniture/Rod"}}})",
        "[0, -2, -1]", "[0, 2, -1]"));
    // The markers run from y -2 to y 2, which is upwards on the screen. The 1097 pixels of the
    // whole way fit into its height of 1920.
    const JobApplyBend& job = Get<JobApplyBend>("Job");
    StartStage(job);
    PlayToTheEnd(job);
    // Full accuracy means that the drag went all the way, not merely far enough for the job to
    // report.
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
}

}  // namespace
}  // namespace wb::test
