#include "bench/support/played_job_frames.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/input/pointer.h"
#include "tests/support/temp_dir.h"

namespace wb::bench {
namespace {

constexpr float kStep = HeadlessRunner::kFixedStep;

struct HeadlessGame {
    test::TempDir data;
    World world;
    std::unique_ptr<AutoplayBot> bot;

    HeadlessGame(const AutoplayOptions& play, bool draw) {
        world.log().SetEchoToStderr(false);
        AppOptions options;
        options.headless = true;
        options.seed = 7;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, library, options, data.path(), draw);
        world.LoadSceneNow("lobby");
        bot = std::make_unique<AutoplayBot>(world, *world.GetService<Pointer>(), play);
    }
};

}  // namespace

void TimePlayedJobFrames(benchmark::State& state, const PlayedJobFrames& bench) {
    for (auto _ : state) {
        HeadlessGame game(bench.play, bench.draw);
        int frames = 0;
        while (!bench.playing(game.world) && frames++ < bench.maxFramesToJob) {
            game.world.Tick(kStep);
            game.bot->Step();
        }
        if (!bench.playing(game.world)) {
            state.SkipWithError(bench.notStarted);
            return;
        }
        std::vector<double> seconds;
        while (seconds.size() < bench.maxFramesTimed && bench.playing(game.world)) {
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
        state.counters["peak_ms"] = seconds.back() * 1e3;
    }
}

}  // namespace wb::bench
