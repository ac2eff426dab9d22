// One frame of the whole headless game (no drawing) while the bot swipes a
// bend or a slice job through the pointer: a bend on a 10,000-vertex board,
// re-evaluated every frame of the drag, and a knife drawn across two
// 5,000-triangle balls that are both cut in the frame the drag ends. The
// reported time is the median frame of the job; the counters give its 90th
// percentile and its slowest frame (for the slice, the frame of the cut).
// Build in Release to measure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/assets/template_library.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/obj_loader.h"
#include "game/flow/stage_base.h"
#include "game/jobs/framework/job_base.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds JSON levels from string fragments, writes them to a scratch content folder and plays each
// one to completion in a fresh world. Tool, Ball and Level produce the text; object names such as
// From, To, Point and Job link the fragments to each other and to the lookups in TimeJob, so a
// rename has to be made on both sides. TimeJob loads the level, starts its stage by hand, lets the
// autoplay strategy drive the pointer and times each tick until the job reports completion.
constexpr float kStep = wb::HeadlessRunner::kFixedStep;
// 1,920 frames, allowed once for the job to start and again for playing it. Running out ends the
// benchmark with an error instead of a hang.
constexpr int kMaxFrames = 64 * 30;

// The shipped content seen through a scratch folder that adds the bench's
// meshes and level.
struct BenchContent {
    wb::test::TempDir root;

    // Levels is not among the linked folders and the bench meshes get a folder name of their own,
    // because a write below a linked folder would land in the shipped content.
    BenchContent() {
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        for (const char* folder : {"Prefabs", "Materials", "Meshes", "Textures", "Fonts"})
            std::filesystem::create_directory_symlink(shipped / folder, root.path() / folder);
        // 100 x 100 vertices, and 50 x 50 bands of two triangles each.
        root.Write("BenchMeshes/Board10k.obj", wb::WriteObj(wb::MakePlane(3.0f, 1.0f, 99)));
        root.Write("BenchMeshes/Ball5k.obj", wb::WriteObj(wb::MakeSphere(0.5f, 50, 51)));
    }
};

// Gives one JSON object without a trailing comma. Either tool has its direction set by the From
// and To objects of Level; the slice tool gets a second override for Point, chosen by exact
// comparison with the prefab name.
std::string Tool(const std::string& prefab) {
    return R"({"template": "Prefabs/Tool/)" + prefab + R"(", "name": "Tool", "overrides": [
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "From"}, "_to": {"object": "To"}}})" +
           (prefab == "PfToolSlice"
                ? R"(, {"type": "PfToolSlice", "settings": {"_pointForMakePlane": {"object": "Point"}}})"
                : "") +
           "]}";
}

// furniture lands inside a children array, so it may be several objects joined by commas; tool has
// to be one complete object and job one component entry. From, To and Point share x = 0, so the
// plane through them also holds the centres of both balls of the slice level.
std::string Level(const std::string& furniture, const std::string& tool, const std::string& job) {
    return R"({"name": "Level", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Furniture", "components": [{"type": "PfFurnitureBase"}], "children": [)" +
           furniture + R"(]},
        {"name": "From", "position": [0, -1.5, -1]}, {"name": "To", "position": [0, 1.5, -1]},
        {"name": "Point", "position": [0, 0, 1]},
        )" +
           tool + R"(,
        {"name": "Job", "components": [)" +
           job + R"(]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

const std::string kBendLevel = Level(
    R"({"name": "Board", "components": [{"type": "MeshFilter", "settings": {"mesh": "BenchMeshes/Board10k.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}},
        {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "X", "_bendAngleBegin": 120, "_bendAngleEnd": 0}}]})",
    Tool("PfToolBendableObject"),
    R"({"type": "JobApplyBend", "settings": {"_tool": {"object": "Tool"}, "_targetFurniture": {"object": "Furniture"},
        "_hideTargetAfterJobFinish": false, "_bendObject": {"object": "Furniture/Board"}}})");

// With radius 0.5 and centres at y = 0.6 and -0.6, the balls span 0.1 to 1.1 and -1.1 to -0.1:
// they do not touch, and both lie within the stretch from -1.5 to 1.5 between From and To.
std::string Ball(const std::string& name, float y) {
    return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) + R"(, 0], "components": [
        {"type": "MeshFilter", "settings": {"mesh": "BenchMeshes/Ball5k.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}},
        {"type": "MeshCollider", "settings": {"sharedMesh": "BenchMeshes/Ball5k.obj"}},
        {"type": "Rigidbody", "settings": {"isKinematic": true}},
        {"type": "ShatterUvMapper"}, {"type": "MyShatterTool"}]})";
}

// The job is given the parent of the balls, so one stroke has both as targets.
const std::string kSliceLevel = Level(
    R"({"name": "Targets", "children": [)" + Ball("Upper", 0.6f) + "," + Ball("Lower", -0.6f) + "]}",
    Tool("PfToolSlice"),
    R"({"type": "JobSlice", "settings": {"_tool": {"object": "Tool"}, "_targetFurniture": {"object": "Furniture"},
        "_hideTargetAfterJobFinish": false, "_rootSlicingTarget": {"object": "Furniture/Targets"}}})");

void TimeJob(benchmark::State& state, const std::string& levelJson) {
    for (auto _ : state) {
        // content and data are declared before world and so are destroyed after it: the folders
        // outlast everything in the world that may still use them.
        BenchContent content;
        content.root.Write("Levels/Bench.json", levelJson);
        wb::test::TempDir data;
        wb::World world;
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        auto& library = InstallContent(world, content.root.path());
        InstallGame(world, library, options, data.path(), false);
        wb::GameObject* level = library.Instantiate("Levels/Bench");
        if (!level) {
            // SkipWithError records the failure but does not leave the function, so a return has
            // to follow it.
            state.SkipWithError("the bench level did not load");
            return;
        }
        auto& pointer = *world.GetService<wb::Pointer>();
        const wb::Camera& camera = *level->FindChild("Main Camera")->GetComponent<wb::Camera>();
        wb::JobBase& job = *level->FindChild("Job")->GetComponent<wb::JobBase>();
        wb::StageBase& stage = *level->FindChild("Stage")->GetComponent<wb::StageBase>();
        bool reported = false;
        world.Tick(kStep);
        stage.HandleReadyStage();
        stage.HandleStartStage();
        // The handler already set is kept and called from the new one, so its owner still hears of
        // the completion. It may be empty, hence the test before the call.
        auto report = job.OnJobComplete;
        job.OnJobComplete = [&](wb::JobBase* j, bool ok) {
            reported = true;
            if (report) report(j, ok);
        };
        for (int i = 0; i < kMaxFrames && !job.JobStarted(); ++i) world.Tick(kStep);
        wb::JobStrategy* strategy = wb::StrategyFor(job);
        if (!job.JobStarted() || !strategy) {
            state.SkipWithError("the job never started");
            return;
        }
        std::vector<double> seconds;
        // Only the tick lies between the clock reads; the strategy's own work does not count. The
        // completion flag is tested after the sample is stored, so the frame that completes the
        // job is included.
        for (int i = 0; i < kMaxFrames && !reported; ++i) {
            strategy->Step(job, camera, pointer);
            const auto begin = std::chrono::steady_clock::now();
            world.Tick(kStep);
            const auto end = std::chrono::steady_clock::now();
            seconds.push_back(std::chrono::duration<double>(end - begin).count());
        }
        // Comes before the completion check so that the pointer is let go after a timeout too.
        strategy->Release(pointer);
        if (!reported) {
            state.SkipWithError("the job did not complete");
            return;
        }
        std::sort(seconds.begin(), seconds.end());
        // Seconds are expected here, while the counters are in milliseconds. With 200 frames the
        // median is index 100 and the 90th percentile index 180 of the sorted times.
        state.SetIterationTime(seconds[seconds.size() / 2]);
        state.counters["frames"] = static_cast<double>(seconds.size());
        state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
        state.counters["peak_ms"] = seconds.back() * 1e3;
    }
}

void BM_BendJobFrame10kVertices(benchmark::State& state) {
    TimeJob(state, kBendLevel);
}
void BM_SliceJobFrameTwo5kTriangleBalls(benchmark::State& state) {
    TimeJob(state, kSliceLevel);
}

// Manual time leaves the world's setup out of the result. One iteration per repetition means that
// the counters, which are overwritten by each iteration, belong to the same run as the time.
BENCHMARK(BM_BendJobFrame10kVertices)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceJobFrameTwo5kTriangleBalls)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
