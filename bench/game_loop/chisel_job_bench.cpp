// One frame of the whole headless game, without drawing, while the player
// carves the wide plank: a new player's game runs from the lobby, the bot
// playing every level through the pointer, until the chisel job whose block
// has the dense 4,800-triangle mesh starts; every frame of that job (two-plane
// splits of the block with its bend runtimes, the slabs curling and flying)
// is timed until it completes. Reported time is the median frame, with the
// peak beside it. Build in Release to measure.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"

namespace {

// Whether the job's block is the dense one (the plank, not the small block).
bool DenseBlock(const wb::JobChisel& job) {
    const wb::PfToolChisel* chisel = job.Chisel();
    if (!chisel) return false;
    for (const wb::DeformoRuntimeBend* piece : chisel->RemainedTargets())
        if (const auto* filter = piece->gameObject().GetComponent<wb::MeshFilter>())
            if (filter->sharedMesh() && filter->sharedMesh()->Vertices().size() > 1000) return true;
    return false;
}

void BM_ChiselJobFrame(benchmark::State& state) {
    wb::bench::PlayedJobFrames bench;
    bench.play.levels = 100;              // on until the plank
    bench.maxFramesToJob = 64 * 60 * 30;  // enough for the levels before it
    // Started on the dense plank and not yet at its end.
    bench.playing = [](const wb::World& world) {
        return wb::bench::AnyJobPlayed<wb::JobChisel>(
            world, [](const wb::JobChisel& job) { return job.CompleteAccuracy() < 1.0f && DenseBlock(job); });
    };
    bench.notStarted = "no chisel job on the dense plank started";
    wb::bench::TimePlayedJobFrames(state, bench);
}
BENCHMARK(BM_ChiselJobFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
