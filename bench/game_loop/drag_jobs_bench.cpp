// One frame of the whole headless game, without drawing, during each of the
// screwdriver, install and grab jobs: a new player's session runs from the
// lobby with the autoplay bot playing every level in order until the first
// job of the kind starts; then every frame of that job is timed. Reported
// time is the median frame. Build in Release to measure.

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
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kDragStep = wb::HeadlessRunner::kFixedStep;
constexpr int kMaxFramesToKind = 64 * 600;
constexpr std::size_t kMaxFramesTimed = 640;

struct PlayedGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    PlayedGame() {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), false);
        world.LoadSceneNow("lobby");
        wb::AutoplayOptions play;
        play.levels = 10;  // on through the levels before the kind's first
        bot = std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), play);
    }

    // A job of the kind being played: started and not yet complete.
    template <class Job>
    bool Playing() const {
        for (const Job* job : world.FindComponents<Job>())
            if (job->JobStarted() && !(job->CompleteAccuracy() > 0)) return true;
        return false;
    }
};

template <class Job>
void BM_DragJobFrame(benchmark::State& state) {
    for (auto _ : state) {
        PlayedGame game;
        int frames = 0;
        while (!game.Playing<Job>() && frames++ < kMaxFramesToKind) {
            game.world.Tick(kDragStep);
            game.bot->Step();
        }
        if (!game.Playing<Job>()) {
            state.SkipWithError("no job of the kind started");
            return;
        }
        std::vector<double> seconds;
        while (seconds.size() < kMaxFramesTimed && game.Playing<Job>()) {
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

void BM_ScrewDriverJobFrame(benchmark::State& state) {
    BM_DragJobFrame<wb::JobScrewDriver>(state);
}
void BM_InstallJobFrame(benchmark::State& state) {
    BM_DragJobFrame<wb::JobInstallByDragAndDrop>(state);
}
void BM_GrabJobFrame(benchmark::State& state) {
    BM_DragJobFrame<wb::JobGrabAndDrop>(state);
}

BENCHMARK(BM_ScrewDriverJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstallJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
