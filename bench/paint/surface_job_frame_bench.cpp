// The median headless frame, without drawing, while the autoplay bot plays
// each surface job kind: paint, clean, glue spreading and glue drops. The
// game runs from a new player's first level as in a real session until a
// job of the kind starts; then its frames are timed until it ends.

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
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kStep = wb::HeadlessRunner::kFixedStep;
constexpr int kMaxFramesToJob = 64 * 60 * 12;

struct HeadlessGame {
    wb::test::TempDir data;
    wb::World world;
    std::unique_ptr<wb::AutoplayBot> bot;

    HeadlessGame() {
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), false);
        world.LoadSceneNow("lobby");
        wb::AutoplayOptions play;
        play.levels = 20;  // on through the levels until the kind comes up
        bot = std::make_unique<wb::AutoplayBot>(world, *world.GetService<wb::Pointer>(), play);
    }

    template <class Job>
    const Job* Running() const {
        for (const Job* job : world.FindComponents<Job>())
            if (job->JobStarted()) return job;
        return nullptr;
    }
};

template <class Job>
void BM_SurfaceJobFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        int frames = 0;
        while (!game.Running<Job>() && frames++ < kMaxFramesToJob) {
            game.world.Tick(kStep);
            game.bot->Step();
        }
        if (!game.Running<Job>()) {
            state.SkipWithError("no job of the kind started");
            return;
        }
        std::vector<double> seconds;
        while (game.Running<Job>() && seconds.size() < 64 * 60) {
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

#define WB_SURFACE_FRAME(Job, Label)   \
    BENCHMARK(BM_SurfaceJobFrame<Job>) \
        ->Name(Label)                  \
        ->Iterations(1)                \
        ->UseManualTime()              \
        ->Unit(benchmark::kMillisecond)

WB_SURFACE_FRAME(wb::JobPaint, "BM_PaintJobFrame/draw:0");
WB_SURFACE_FRAME(wb::JobClean, "BM_CleanJobFrame/draw:0");
WB_SURFACE_FRAME(wb::JobApplyGlue, "BM_GlueJobFrame/draw:0");
WB_SURFACE_FRAME(wb::JobApplyGlueDrop, "BM_GlueDropJobFrame/draw:0");

}  // namespace
