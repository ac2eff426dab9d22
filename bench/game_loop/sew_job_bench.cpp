// One frame of the whole headless game, without drawing, while the player
// sews a seam shut: a new player's game runs from the lobby as in a real
// session, the autoplay bot playing every level through the pointer, until
// a sew mesh job is being sewn; every frame of that job until it completes
// is timed (the seam modifier and the cushion's stack re-evaluated each
// frame). Reported time is the median frame, with the peak beside it.
// Build in Release to measure.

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
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kSewStep = wb::HeadlessRunner::kFixedStep;
// Enough for the levels before the first seam.
constexpr int kMaxFramesToSew = 64 * 60 * 10;

struct HeadlessSewGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    HeadlessSewGame() {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), false);
        world.LoadSceneNow("lobby");
        wb::AutoplayOptions play;
        play.levels = 100;  // on until the level with the seam
        bot = std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), play);
    }

    // A transform job started and not yet at its end.
    const wb::JobSewMesh* SewnJob() const {
        for (const wb::JobSewMesh* job : world.FindComponents<wb::JobSewMesh>())
            if (job->JobStarted() && job->CompleteAccuracy() < 1.0f) return job;
        return nullptr;
    }
};

void BM_SewMeshJobFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessSewGame game;
        int frames = 0;
        while (!game.SewnJob() && frames++ < kMaxFramesToSew) {
            game.world.Tick(kSewStep);
            game.bot->Step();
        }
        if (!game.SewnJob()) {
            state.SkipWithError("no sew mesh job started");
            return;
        }
        std::vector<double> seconds;
        while (game.SewnJob()) {
            const auto begin = std::chrono::steady_clock::now();
            game.world.Tick(kSewStep);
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
BENCHMARK(BM_SewMeshJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
