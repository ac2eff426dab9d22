// One frame of the whole headless game while the player hammers nails: the
// lobby, the tap and the play scene run as in a real session (the autoplay
// bot holds the finger on the hammer), then every frame of the hammer job is
// timed. Reported time is the median frame; without drawing, then with the
// offscreen renderer drawing every frame. Build in Release to measure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/hammer_strategy.h"
#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/jobs/assembly/job_hammer.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kStep = wb::HeadlessRunner::kFixedStep;
constexpr int kMaxFramesToJob = 64 * 60;
constexpr std::size_t kFramesTimed = 320;  // five seconds of hammering

struct HeadlessGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    explicit HeadlessGame(bool draw) {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), draw);
        world.LoadSceneNow("lobby");
        bot =
            std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), wb::AutoplayOptions{});
    }

    const wb::JobHammer* HammeringJob() const {
        for (const wb::JobHammer* job : world.FindComponents<wb::JobHammer>())
            if (job->JobStarted() && wb::HammerStrategy::NextNail(*job)) return job;
        return nullptr;
    }
};

void BM_HammerJobFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        HeadlessGame game(draw);
        int frames = 0;
        while (!game.HammeringJob() && frames++ < kMaxFramesToJob) {
            game.world.Tick(kStep);
            game.bot->Step();
        }
        if (!game.HammeringJob()) {
            state.SkipWithError("the hammer job never started");
            return;
        }
        std::vector<double> seconds;
        while (seconds.size() < kFramesTimed && game.HammeringJob()) {
            const auto begin = std::chrono::steady_clock::now();
            game.world.Tick(kStep);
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
BENCHMARK(BM_HammerJobFrame)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
