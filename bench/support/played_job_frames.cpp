/*
 * Plays a fresh headless game until the caller's test says the wanted job is running, then times
 * world ticks until it ends or the cap is reached. Each benchmark iteration builds its own game
 * and alternates a tick with a bot step; only the tick lies between the clock readings. The sorted
 * times give the median, which is set as manual time, so benchmarks using this must be registered
 * with UseManualTime.
 */
#include "bench/support/played_job_frames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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

// Members are destroyed in reverse order: the bot goes before the world it refers to, and the
// world before its data folder.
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

double NearestRank(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    // For 15 values and a share of 0.9, 13.5 rounds up to rank 14, index 13. The clamp keeps a
    // share of 0 from giving index -1.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void TimePlayedJobFrames(benchmark::State& state, const PlayedJobFrames& bench) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        HeadlessGame game(bench.play, bench.draw);
        std::vector<double> seconds;
        // The frames before the job are timed too, to keep the one that starts it.
        for (int frames = 0; frames < bench.maxFramesToJob && !bench.playing(game.world); ++frames) {
            const auto begin = Clock::now();
            game.world.Tick(kStep);
            const auto end = Clock::now();
            // Only a tick that leaves the job running is kept.
            if (bench.playing(game.world))
                seconds.push_back(std::chrono::duration<double>(end - begin).count());
            game.bot->Step();
        }
        if (!bench.playing(game.world)) {
            state.SkipWithError(bench.notStarted);
            return;
        }
        // The test comes before the tick, so the ending frame is counted. The cap includes the
        // starting frame.
        while (seconds.size() < bench.maxFramesTimed && bench.playing(game.world)) {
            const auto begin = Clock::now();
            game.world.Tick(kStep);
            const auto end = Clock::now();
            seconds.push_back(std::chrono::duration<double>(end - begin).count());
            game.bot->Step();
        }
        if (seconds.empty()) {
            state.SkipWithError("no frame of the job was timed");
            return;
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(NearestRank(seconds, 0.5));
        state.counters["frames"] = static_cast<double>(seconds.size());
        state.counters["p90_ms"] = NearestRank(seconds, 0.9) * 1e3;
        state.counters["p99_ms"] = NearestRank(seconds, 0.99) * 1e3;
        state.counters["peak_ms"] = seconds.back() * 1e3;
    }
}

}  // namespace wb::bench
