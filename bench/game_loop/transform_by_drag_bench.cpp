// One frame of the whole headless game, without drawing, while the player
// swipes a part into place: a new player's game runs from the lobby as in a
// real session, the autoplay bot playing every level through the pointer,
// until a transform-by-drag job is being swiped; every frame of that job
// until it completes is timed. Reported time is the median frame. Build in
// Release to measure.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"

namespace {

void BM_TransformJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.play.levels = 100;              // on until the level with the transform
    bench.maxFramesToJob = 64 * 60 * 10;  // enough for the levels before it
    // Started and not yet at its end.
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<wb::JobTransformObjectByDrag>(
            world, [](const wb::JobTransformObjectByDrag& job) { return job.CompleteAccuracy() < 1.0f; });
    };
    bench.notStarted = "no transform job started";
    wb::bench::TimePlayedJobFrames(state, bench);
}
BENCHMARK(BM_TransformJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
