// One frame of the whole headless game, without drawing, while the player
// swipes a part into place: a new player's game runs from the lobby as in a
// real session, the autoplay bot playing every level through the pointer,
// until a transform-by-drag job is being swiped; every frame of that job
// until it completes is timed. Reported time is the median frame. Build in
// Release to measure.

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
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kDragStep = wb::HeadlessRunner::kFixedStep;
// Enough for the levels before the first transform job.
constexpr int kMaxFramesToDrag = 64 * 60 * 10;

struct HeadlessDragGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    HeadlessDragGame() {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), false);
        world.LoadSceneNow("lobby");
        wb::AutoplayOptions play;
        play.levels = 100;  // on until the level with the transform
        bot = std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), play);
    }

    // A transform job started and not yet at its end.
    const wb::JobTransformObjectByDrag* SwipedJob() const {
        for (const wb::JobTransformObjectByDrag* job : world.FindComponents<wb::JobTransformObjectByDrag>())
            if (job->JobStarted() && job->CompleteAccuracy() < 1.0f) return job;
        return nullptr;
    }
};

void BM_TransformJobFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessDragGame game;
        int frames = 0;
        while (!game.SwipedJob() && frames++ < kMaxFramesToDrag) {
            game.world.Tick(kDragStep);
            game.bot->Step();
        }
        if (!game.SwipedJob()) {
            state.SkipWithError("no transform job started");
            return;
        }
        std::vector<double> seconds;
        while (game.SwipedJob()) {
            const auto begin = std::chrono::steady_clock::now();
            game.world.Tick(kDragStep);
            const auto end = std::chrono::steady_clock::now();
            seconds.push_back(std::chrono::duration<double>(end - begin).count());
            game.bot->Step();
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2]);
        state.counters["frames"] = static_cast<double>(seconds.size());
        state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
    }
}
BENCHMARK(BM_TransformJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
