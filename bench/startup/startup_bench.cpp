// Start-up: from nothing to the first drawn frame of the lobby, in the
// phases a player waits through (content, services and the drawing
// device, the lobby scene, the first frame with its shaders and
// textures), headless with the offscreen renderer. Every repetition
// starts from a fresh data folder. Build in Release to measure.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_StartToFirstDrawnLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
        wb::test::TempDir data;
        const auto begin = Clock::now();
        wb::World world;
        world.log().SetEchoToStderr(false);
        wb::AppOptions options;
        options.headless = true;
        auto& library = InstallContent(world, WB_CONTENT_DIR);
        const auto content = Clock::now();
        wb::Renderer* renderer = InstallGame(world, library, options, data.path(), true);
        const auto game = Clock::now();
        if (!renderer || !renderer->canDraw()) {
            state.SkipWithError("no offscreen drawing on this machine");
            return;
        }
        world.LoadSceneNow("lobby");
        const auto lobby = Clock::now();
        world.Tick(wb::HeadlessRunner::kFixedStep);
        const auto frame = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(frame - begin).count());
        state.counters["content_ms"] = Ms(content - begin);
        state.counters["services_ms"] = Ms(game - content);
        state.counters["lobby_ms"] = Ms(lobby - game);
        state.counters["frame_ms"] = Ms(frame - lobby);
        // What of the first frame is the drawing itself: the next frame's cost.
        world.Tick(wb::HeadlessRunner::kFixedStep);
        state.counters["next_frame_ms"] = Ms(Clock::now() - frame);
        state.counters["target_ms"] = 150;
        state.SetLabel("start to the first drawn lobby frame, headless with drawing");
    }
}
BENCHMARK(BM_StartToFirstDrawnLobbyFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
