// The median headless frame, without drawing, while the autoplay bot plays
// each surface job kind: paint, clean, glue spreading and glue drops. The
// game runs from a new player's first level as in a real session until a
// job of the kind starts; then its frames are timed until it ends.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/paint/job_paint.h"

namespace {

template <class Job>
void BM_SurfaceJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.play.levels = 20;  // on through the levels until the kind comes up
    bench.maxFramesToJob = 64 * 60 * 12;
    bench.maxFramesTimed = 64 * 60;
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<Job>(world, [](const Job&) { return true; });
    };
    wb::bench::TimePlayedJobFrames(state, bench);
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
