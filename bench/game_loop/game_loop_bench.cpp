// One frame of the whole headless game while the player hammers nails: the
// lobby, the tap and the play scene run as in a real session (the autoplay
// bot holds the finger on the hammer), then every frame of the hammer job is
// timed. Reported time is the median frame; without drawing, then with the
// offscreen renderer drawing every frame. Build in Release to measure.

#include <benchmark/benchmark.h>

#include "app/autoplay/hammer_strategy.h"
#include "bench/support/played_job_frames.h"
#include "game/jobs/assembly/job_hammer.h"

namespace {

void BM_HammerJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.draw = state.range(0) != 0;
    bench.maxFramesToJob = 64 * 60;
    bench.maxFramesTimed = 320;  // five seconds of hammering
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<wb::JobHammer>(
            world, [](const wb::JobHammer& job) { return wb::HammerStrategy::NextNail(job) != nullptr; });
    };
    bench.notStarted = "the hammer job never started";
    wb::bench::TimePlayedJobFrames(state, bench);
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
