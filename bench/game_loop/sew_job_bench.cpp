// One frame of the whole headless game, without drawing, while the player
// sews a seam shut: a new player's game runs from the lobby as in a real
// session, the autoplay bot playing every level through the pointer, until
// a sew mesh job is being sewn; every frame of that job until it completes
// is timed (the seam modifier and the cushion's stack re-evaluated each
// frame). Reported time is the median frame, with the peak beside it.
// Build in Release to measure.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"

namespace {

void BM_SewMeshJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.play.levels = 100;              // on until the level with the seam
    bench.maxFramesToJob = 64 * 60 * 30;  // enough for the levels before it
    // Started and not yet at its end.
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<wb::JobSewMesh>(
            world, [](const wb::JobSewMesh& job) { return job.CompleteAccuracy() < 1.0f; });
    };
    bench.notStarted = "no sew mesh job started";
    wb::bench::TimePlayedJobFrames(state, bench);
}
BENCHMARK(BM_SewMeshJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
