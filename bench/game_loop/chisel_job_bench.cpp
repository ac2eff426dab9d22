// One frame of the whole headless game, without drawing, while the player
// carves the wide plank: a new player's game runs from the lobby, the bot
// playing every level through the pointer, until the chisel job whose block
// has the dense 4,800-triangle mesh starts; every frame of that job (two-plane
// splits of the block with its bend runtimes, the slabs curling and flying)
// is timed until it completes. Reported time is the median frame, with the
// peak beside it. Build in Release to measure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kChiselStep = wb::HeadlessRunner::kFixedStep;
// Enough for the levels before the plank.
constexpr int kMaxFramesToChisel = 64 * 60 * 20;

// Whether the job's block is the dense one (the plank, not the small block).
bool DenseBlock(const wb::JobChisel& job) {
    const wb::PfToolChisel* chisel = job.Chisel();
    if (!chisel) return false;
    for (const wb::DeformoRuntimeBend* piece : chisel->RemainedTargets())
        if (const auto* filter = piece->gameObject().GetComponent<wb::MeshFilter>())
            if (filter->sharedMesh() && filter->sharedMesh()->Vertices().size() > 1000) return true;
    return false;
}

struct HeadlessChiselGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    HeadlessChiselGame() {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), false);
        world.LoadSceneNow("lobby");
        wb::AutoplayOptions play;
        play.levels = 100;  // on until the plank
        bot = std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), play);
    }

    // A transform job started and not yet at its end.
    const wb::JobChisel* CarvedJob() const {
        for (const wb::JobChisel* job : world.FindComponents<wb::JobChisel>())
            if (job->JobStarted() && job->CompleteAccuracy() < 1.0f && DenseBlock(*job)) return job;
        return nullptr;
    }
};

void BM_ChiselJobFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessChiselGame game;
        int frames = 0;
        while (!game.CarvedJob() && frames++ < kMaxFramesToChisel) {
            game.world.Tick(kChiselStep);
            game.bot->Step();
        }
        if (!game.CarvedJob()) {
            state.SkipWithError("no chisel job on the dense plank started");
            return;
        }
        std::vector<double> seconds;
        while (game.CarvedJob()) {
            const auto begin = std::chrono::steady_clock::now();
            game.world.Tick(kChiselStep);
            const auto end = std::chrono::steady_clock::now();
            seconds.push_back(std::chrono::duration<double>(end - begin).count());
            game.bot->Step();
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2]);
        state.counters["frames"] = static_cast<double>(seconds.size());
        state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
        state.counters["peak_ms"] = seconds.back() * 1e3;
    }
}
BENCHMARK(BM_ChiselJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
