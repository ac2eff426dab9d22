// One row per player job kind: the headless frame without drawing while the
// first job of the kind a new player meets is played, from the frame it
// starts to the frame its stage begins to finish it. The game runs from the
// lobby as in a real session, the autoplay bot playing every level in order
// through the pointer; the job is found by its kind, whatever level holds it.
// Reported time is the median frame; the counters give the nearest-rank 90th
// and 99th percentiles and the peak, and the targets scripts/bench checks
// (median at most 1 ms, 99th percentile at most 4 ms). Build in Release.

#include <benchmark/benchmark.h>

#include "bench/support/played_job_frames.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"

namespace {

constexpr double kMedianTargetMs = 1.0;
constexpr double kP99TargetMs = 4.0;

template <class Job>
void BM_JobKindFrame(benchmark::State& state, const char* kind) {
    state.SetLabel(kind);
    wb::bench::PlayedJobFrames bench;
    // On through every level until the kind comes up: levels are added and
    // reordered, so the bound is the whole game at the bot's pace.
    bench.play.levels = 1000;
    bench.maxFramesToJob = 64 * 60 * 90;
    bench.playing = wb::bench::AnyJobStarted<Job>;
    bench.notStarted = "no job of the kind was played";
    wb::bench::TimePlayedJobFrames(state, bench);
    state.counters["target_median_ms"] = kMedianTargetMs;
    state.counters["target_p99_ms"] = kP99TargetMs;
}

template <class Job>
void Register(const char* name, const char* kind) {
    benchmark::RegisterBenchmark(name, [kind](benchmark::State& state) { BM_JobKindFrame<Job>(state, kind); })
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

// Each row plays a new game of its own.
const bool kRegistered = [] {
    Register<wb::JobHammer>("BM_JobKindFrame/hammer", "hammer");
    Register<wb::JobScrewDriver>("BM_JobKindFrame/screwdriver", "screwdriver");
    Register<wb::JobSawAndAssembly>("BM_JobKindFrame/saw", "saw");
    Register<wb::JobInstallByDragAndDrop>("BM_JobKindFrame/install", "install");
    Register<wb::JobGrabAndDrop>("BM_JobKindFrame/grab", "grab");
    Register<wb::JobRepairByDrag>("BM_JobKindFrame/repair", "repair");
    Register<wb::JobTransformObjectByDrag>("BM_JobKindFrame/transform", "transform");
    Register<wb::JobSlice>("BM_JobKindFrame/slice", "slice");
    Register<wb::JobApplySheet>("BM_JobKindFrame/sheet", "sheet");
    Register<wb::JobApplyBend>("BM_JobKindFrame/bend", "bend");
    Register<wb::JobPaint>("BM_JobKindFrame/paint", "paint");
    Register<wb::JobClean>("BM_JobKindFrame/clean", "clean");
    Register<wb::JobApplyGlue>("BM_JobKindFrame/glue", "glue");
    Register<wb::JobApplyGlueDrop>("BM_JobKindFrame/glue_drop", "glue drop");
    Register<wb::JobWoodTurning>("BM_JobKindFrame/woodturning", "woodturning");
    Register<wb::JobChisel>("BM_JobKindFrame/chisel", "chisel");
    Register<wb::JobNeedleSew>("BM_JobKindFrame/needle", "needle");
    Register<wb::JobSewMesh>("BM_JobKindFrame/sew_mesh", "sew mesh");
    return true;
}();

}  // namespace
