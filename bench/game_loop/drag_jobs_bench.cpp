// One frame of the whole headless game, without drawing, during each of the
// screwdriver, install and grab jobs: a new player's session runs from the
// lobby with the autoplay bot playing every level in order until the first
// job of the kind starts; then every frame of that job is timed. Reported
// time is the median frame. Build in Release to measure.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"

namespace {

template <class Job>
void BM_DragJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.play.levels = 100;  // on through the levels until the kind comes up
    bench.maxFramesToJob = 64 * 600;
    bench.maxFramesTimed = 640;
    // Started and not yet complete.
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<Job>(world,
                                            [](const Job& job) { return !(job.CompleteAccuracy() > 0); });
    };
    wb::bench::TimePlayedJobFrames(state, bench);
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
