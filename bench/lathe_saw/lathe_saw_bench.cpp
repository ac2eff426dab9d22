// Whole headless frames (no drawing) of the two richest jobs, on the shipped
// templates: woodturning with the finger dragging the chisel through the bar
// so that every timed frame cuts the profile and revolves the bar's mesh, and
// the table saw riding a board of about 5,000 triangles to the blade and
// splitting it. Iteration time is the median frame; the counters give the
// median and the peak (for the saw, the frame of the split). Build in Release.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/renderable_mesh.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/geometry/geometry_components.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"
#include "game/jobs/assembly/saw/saw_components.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/woodturning_components.h"
#include "game/ui/screens/screen_components.h"
#include "tests/game/jobs/framework/job_world.h"

namespace {

using Clock = std::chrono::steady_clock;

// Collects the duration of single world ticks and turns them into one iteration's result; both
// benchmarks here feed it. Each benchmark builds a new JobWorld, registers the component types its
// level names, writes the level and its assets, and only then instantiates it. StartStage sets the
// job going, untimed ticks bring it to life, and scripted pointer events play it while the samples
// are taken. A check that the cutting really happened comes before Report, so a run that missed
// the wood gives an error and no time.
struct FrameTimes {
    std::vector<double> seconds;

    // Ticks the world directly and not through env.Tick, so nothing but the world's frame falls
    // between the two clock reads.
    void Tick(wb::test::JobWorld& env) {
        const auto begin = Clock::now();
        env.world.Tick(wb::test::JobWorld::kStep);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    // Needs at least one sample, and sorts in place, so the order of the frames is lost
    // afterwards. With 64 samples the median is index 32, the upper of the two middle values.
    void Report(benchmark::State& state) {
        std::sort(seconds.begin(), seconds.end());
        const double median = seconds[seconds.size() / 2];
        state.SetIterationTime(median);
        state.counters["median_ms"] = median * 1e3;
        state.counters["peak_ms"] = seconds.back() * 1e3;
        state.counters["frames"] = static_cast<double>(seconds.size());
    }
};

// The shipped materials take their textures.
void CopyTextures(wb::test::JobWorld& env) {
    // Without an overwrite option, copying onto a file that exists is an error, and this overload
    // throws on errors. Call it once per JobWorld.
    std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures", env.content.path() / "Textures",
                          std::filesystem::copy_options::recursive);
}

// The level must have a direct lookup for a child named Stage. One frame passes before the stage
// is made ready, and it is made ready before it is started.
void StartStage(wb::test::JobWorld& env, wb::GameObject& level) {
    env.Tick();
    auto* stage = level.FindChild("Stage")->GetComponent<wb::StageBase>();
    stage->HandleReadyStage();
    stage->HandleStartStage();
}

// The override ties Chisel1 to this level's Bar by name. The benchmark later reads the handler of
// whichever chisel is current, so the two have to stay the same chisel.
const char* kTurningLevel = R"({"name": "Level", "children": [
    {"name": "Bar", "components": [{"type": "WTWood"},
        {"type": "ObstacleRotationByOffset", "settings": {"_rotationFrame": [{"rotationAnglePerSecond": [720, 0, 0], "duration": 1}]}}]},
    {"name": "Guide", "position": [0, 0, 2], "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "PfWoodturningGuide", "settings": {"_profile": [[-0.8, 0], [-0.8, -0.3], [0.8, -0.3], [0.8, 0]]}}]},
    {"template": "Prefabs/Tool/PfToolWoodturningChisel", "name": "Chisels", "position": [-0.6, 0, -1.2], "overrides": [
        {"path": "Chisel1", "type": "InputHandlerMoveCutter", "settings": {"_wood": {"object": "Bar"}, "_woodRemainDepth": 0.12}}]},
    {"name": "Job", "components": [{"type": "JobWoodTurning", "settings": {
        "_tool": {"object": "Chisels"}, "_wood": {"object": "Bar"}, "_objWoodTurningGuide": {"object": "Guide"}}}]},
    {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";

void BM_WoodturningFrameCuttingEveryFrame(benchmark::State& state) {
    constexpr std::size_t kTimed = 64;
    for (auto _ : state) {
        wb::test::JobWorld env;
        wb::ComponentRegistry& registry = env.world.components();
        wb::RegisterFlowComponents(registry);
        wb::RegisterGeometryComponents(registry);
        wb::RegisterScreenComponents(registry);
        wb::RegisterWoodturningComponents(registry);
        env.AddMainCamera(wb::vec3(0, 6, -0.6), wb::vec3(0, 0, -0.6));
        env.StartHost();
        CopyTextures(env);
        env.Write("Levels/Turning", kTurningLevel);
        wb::GameObject* level = env.library.Instantiate("Levels/Turning");
        if (!level) {
            state.SkipWithError("the level did not load");
            return;
        }
        StartStage(env, *level);
        auto* job = level->FindChild("Job")->GetComponent<wb::JobWoodTurning>();
        // These frames are not timed; waiting for the job to start would otherwise pull the median
        // down to idle frames.
        for (int i = 0; i < 400 && !job->JobStarted(); ++i) env.Tick();
        wb::PfToolWoodturningChisel& tool = *job->ToolChisel();
        wb::InputHandlerMoveCutter& handler = *tool.HandlerOf(tool.CurrentChisel());
        wb::vec2 finger(100, 400);
        // The press gets a frame of its own, so the moves that follow belong to a drag already
        // under way.
        env.pointer.PushPress(finger);
        env.Tick();
        // The camera looks straight down with screen up along +z: push in,
        // then drag along the bar in the wood.
        for (int i = 0; i < 200 && handler.CurrentInputDragRatio() != handler.InputDragRatioCutting(); ++i) {
            // Equality with the cutting ratio is the sign that the chisel is in the wood. At 30
            // pixels a frame the push ends there, or after 200 frames at the latest.
            finger.y += 30;
            env.pointer.PushMove(finger);
            env.Tick();
        }
        FrameTimes times;
        std::size_t cuts = 0;
        while (times.seconds.size() < kTimed) {
            // y stays where the push ended, so the depth of the finger is held. Over 64 frames x
            // goes from 100 to 868.
            finger.x += 12;
            env.pointer.PushMove(finger);
            times.Tick(env);
            // Read after the tick, so it tells the state of the frame just timed. A single frame
            // without cutting rejects the run, since cheap frames would mix into the median.
            if (handler.CurrentInputDragRatio() == handler.InputDragRatioCutting()) ++cuts;
        }
        if (cuts < kTimed) {
            state.SkipWithError("a timed frame did not cut");
            return;
        }
        times.Report(state);
        state.counters["mesh_vertices"] = static_cast<double>(job->Wood()->mesh()->VertexCount());
    }
}
// The reported time is the mean of the five medians, while the counters are overwritten each
// iteration and show the last one.
BENCHMARK(BM_WoodturningFrameCuttingEveryFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A closed box of unit size whose faces are n x n grids: 12 n^2 triangles.
std::string GridBoxObj(int n) {
    std::string obj;
    int vertices = 0;
    // u and v follow axis cyclically (axis 1 gives u = 2, v = 0), so u cross v points along +axis
    // on every face; the winding below relies on this.
    auto face = [&](int axis, float side) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // OBJ indices run through the whole file, so each face starts from the vertices written so
        // far. Faces share no vertices: n = 21 gives 6 x 22 x 22 = 2,904, and the box is closed by
        // equal positions along the edges.
        const int base = vertices;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                float p[3];
                p[axis] = side * 0.5f;
                p[u] = -0.5f + static_cast<float>(i) / n;
                p[v] = -0.5f + static_cast<float>(j) / n;
                char line[96];
                std::snprintf(line, sizeof line, "v %g %g %g\n", p[0], p[1], p[2]);
                obj += line;
                ++vertices;
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // The + 1 is there because OBJ counts from 1. b is one step along v, c one step
                // along u, d both. For n = 21, base 0, i = 1, j = 2: a = 25, b = 26, c = 47, d =
                // 48.
                const int a = base + i * (n + 1) + j + 1, b = a + 1, c = a + n + 1, d = c + 1;
                char line[96];
                // On the positive side a, c, d turns from u towards v, so its normal is +axis; the
                // other side swaps two corners to get -axis. Both therefore face outwards, which a
                // split with a sense of inside and outside depends on.
                if (side > 0)
                    std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, c, d, a, d, b);
                else
                    std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, d, c, a, b, d);
                obj += line;
            }
    };
    for (int axis = 0; axis < 3; ++axis) {
        face(axis, 1);
        face(axis, -1);
    }
    return obj;
}

// The scale makes the unit box a board 1 long, 0.08 thick and 0.4 wide. It is the one part under
// the root, which is why the benchmark expects a finished count of exactly 1.
const char* kSawLevel = R"({"name": "Level", "children": [
    {"name": "Shelf", "position": [6, 0, 0], "components": [{"type": "PfFurnitureBase"}], "children": [
        {"name": "Parts", "components": [{"type": "PfObjectAssembly", "settings": {"_isRoot": true}}], "children": [
            {"name": "Board", "position": [0, 1.5, 0], "scale": [1.0, 0.08, 0.4], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/BenchGridBox.obj"}},
                {"type": "MeshRenderer", "settings": {"materials": ["Materials/Furniture/AssemblyTarget.mat"]}},
                {"type": "PfObjectAssembly"}, {"type": "ShatterUvMapper"}]}]}]},
    {"template": "Prefabs/Tool/PfToolTableSaw", "name": "Saw"},
    {"name": "Job", "components": [{"type": "JobSawAndAssembly", "settings": {
        "_tool": {"object": "Saw"}, "_rootAssembly": {"object": "Shelf/Parts"},
        "_ingredientMaterial": "Materials/Furniture/WoodPine.mat"}}]},
    {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";

void BM_SawFrameSplittingABoard(benchmark::State& state) {
    constexpr int kGrid = 21;  // 5,292 triangles
    for (auto _ : state) {
        wb::test::JobWorld env;
        wb::ComponentRegistry& registry = env.world.components();
        wb::RegisterFlowComponents(registry);
        wb::RegisterGeometryComponents(registry);
        wb::RegisterSawComponents(registry);
        env.AddMainCamera(wb::vec3(0, 5, -4), wb::vec3(0, 1, 0));
        env.StartHost();
        // The mesh has to be on disk before the level that names it is instantiated.
        env.content.Write("Meshes/BenchGridBox.obj", GridBoxObj(kGrid));
        CopyTextures(env);
        env.Write("Levels/Saw", kSawLevel);
        wb::GameObject* level = env.library.Instantiate("Levels/Saw");
        if (!level) {
            state.SkipWithError("the level did not load");
            return;
        }
        StartStage(env, *level);
        auto* job = level->FindChild("Job")->GetComponent<wb::JobSawAndAssembly>();
        wb::PfToolTableSaw* saw = nullptr;
        // The condition also assigns: saw stays null until the job has both a tool and started,
        // and is tested before each tick, so no frame is spent once it is set.
        for (int i = 0;
             i < 400 && !(saw = job->ToolTableSaw() && job->JobStarted() ? job->ToolTableSaw() : nullptr);
             ++i)
            env.Tick();
        if (!saw || !saw->CurrentWorkingIngredient()) {
            state.SkipWithError("the saw job did not start");
            return;
        }
        // Counted now, while the working ingredient is still the uncut board.
        const std::size_t triangles = saw->CurrentWorkingIngredient()
                                          ->gameObject()
                                          .GetComponent<wb::MeshFilter>()
                                          ->sharedMesh()
                                          ->TriangleCount();
        FrameTimes times;
        // Signed distance from the blade's split point to the guide line, measured along the split
        // normal. Without a board or a guide line it gives 1e9, which reads as still far away and
        // keeps the approach loop going.
        auto guideAhead = [&] {
            wb::vec3 line;
            const wb::PfObjectAssembly* board = saw->CurrentWorkingIngredient();
            if (!board || !board->GuideLinePosition(line)) return 1e9f;
            return glm::dot(line - saw->SplitPoint(), saw->SplitNormal());
        };
        // The ride is timed too, for up to 512 frames. It ends when the board is moving and the
        // line is at most 0.012 ahead: 0.05 goes on, 0.01 stops, and so does a negative value,
        // where the line has already passed.
        while (times.seconds.size() < 64 * 8 && !(saw->IsMovingIngredient() && guideAhead() <= 0.012f))
            times.Tick(env);
        // Press and release are at the same point with no move between, so this is a hold of 36
        // frames. The 33 frames after the release give the job time to count the board as
        // finished.
        env.pointer.PushPress(wb::vec2(540, 1100));
        for (int i = 0; i < 36; ++i) times.Tick(env);
        env.pointer.PushRelease(wb::vec2(540, 1100));
        times.Tick(env);
        for (int i = 0; i < 32; ++i) times.Tick(env);
        // Also covers an approach that ran out of frames, because the press is sent in that case
        // as well.
        if (job->FinishedCount() != 1) {
            state.SkipWithError("the board was not cut");
            return;
        }
        times.Report(state);
        state.counters["board_triangles"] = static_cast<double>(triangles);
    }
}
BENCHMARK(BM_SawFrameSplittingABoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
