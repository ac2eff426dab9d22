// One frame of a repair shown by deformation: a bend, a bulge and a noise
// runtime on one 10,000-vertex board, each told the job's progress, then the
// stack evaluated with normals and bounds. Build in Release to measure.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/deform/deformable.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_components.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/deformo_runtime_bulge.h"
#include "game/jobs/surface/deformo_runtime_noise.h"
#include "game/jobs/surface/surface_job_components.h"
#include "tests/support/temp_dir.h"

namespace {

// The noise's gizmo moves with progress only in the worst case, so that its
// pattern is taken afresh every frame.
const char* BoardTemplate(bool noiseMoves) {
    return noiseMoves ? R"({"name": "Board", "components": [{"type": "MeshFilter"},
        {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Z", "_bendAngleBegin": 90, "_bendAngleEnd": 0}},
        {"type": "DeformoRuntimeBulge", "settings": {"_bulgeFalloff": [0.6, 0.6, 0.6], "_modifyOffsetBegin": [0, -0.2, 0.3],
            "_radiusRangeFrom": [0.05, 0.1, 0.05], "_radiusRangeTo": [0, 0, 0]}},
        {"type": "DeformoRuntimeNoise", "settings": {"_scale": 0.15, "_strength": [0.01, 0.02, 0.01],
            "_modifyGizmoPosBegin": [0, 0, 0], "_modifyGizmoPosEnd": [0, 0, 0.5]}}]})"
                      : R"({"name": "Board", "components": [{"type": "MeshFilter"},
        {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Z", "_bendAngleBegin": 90, "_bendAngleEnd": 0}},
        {"type": "DeformoRuntimeBulge", "settings": {"_bulgeFalloff": [0.6, 0.6, 0.6], "_modifyOffsetBegin": [0, -0.2, 0.3],
            "_radiusRangeFrom": [0.05, 0.1, 0.05], "_radiusRangeTo": [0, 0, 0]}},
        {"type": "DeformoRuntimeNoise", "settings": {"_scale": 0.15, "_strength": [0.01, 0.02, 0.01]}}]})";
}

struct Board {
    wb::test::TempDir content;
    wb::World world;
    wb::DeformoRuntimeBend* bend = nullptr;
    wb::DeformoRuntimeBulge* bulge = nullptr;
    wb::DeformoRuntimeNoise* noise = nullptr;
    wb::Deformable* stack = nullptr;

    explicit Board(bool noiseMoves) {
        auto& library = world.AddService<wb::TemplateLibrary>(world, content.path());
        wb::RegisterRenderComponents(world.components());
        wb::RegisterSurfaceJobComponents(world.components());
        content.Write("Board.json", BoardTemplate(noiseMoves));
        wb::GameObject* board = library.Instantiate("Board");
        // 100 x 100 vertices, a board 1 wide and 2 long.
        board->GetComponent<wb::MeshFilter>()->SetSharedMesh(
            std::make_shared<wb::Mesh>(wb::MakePlane(1.0f, 2.0f, 99)));
        bend = board->GetComponent<wb::DeformoRuntimeBend>();
        bulge = board->GetComponent<wb::DeformoRuntimeBulge>();
        noise = board->GetComponent<wb::DeformoRuntimeNoise>();
        bend->AddModifier();
        bulge->AddModifier();
        noise->AddModifier();
        stack = bend->ModifyObject();
        world.Tick(1.0f / 64);
    }
};

void RunFrames(benchmark::State& state, bool noiseMoves) {
    Board b(noiseMoves);
    float progress = 0;
    const std::uint64_t before = b.stack->evaluationCount();
    for (auto _ : state) {
        progress = progress >= 1.0f ? 0.0f : progress + 0.005f;
        b.bend->SetPercentage(progress);
        b.bulge->SetPercentage(progress);
        b.noise->SetPercentage(progress);
        b.world.Tick(1.0f / 64);
        benchmark::DoNotOptimize(b.stack->deformedMesh()->Normals().data());
    }
    if (b.stack->evaluationCount() - before < static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("the stack did not run every frame");
    state.SetItemsProcessed(state.iterations() * 10000);
}

// Progress moves the bend and the bulge; the noise adds the pattern it kept.
void BM_RuntimeFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

// Progress also moves the noise's gizmo: its pattern is taken afresh.
void BM_RuntimeFrameNoiseMoves(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_RuntimeFrameNoiseMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The runtimes' own share: progress mapped onto the three modifiers, without
// the stack's evaluation.
void BM_RuntimeSetPercentage(benchmark::State& state) {
    Board b(true);
    float progress = 0;
    for (auto _ : state) {
        progress = progress >= 1.0f ? 0.0f : progress + 0.005f;
        b.bend->SetPercentage(progress);
        b.bulge->SetPercentage(progress);
        b.noise->SetPercentage(progress);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RuntimeSetPercentage)->Unit(benchmark::kNanosecond);

}  // namespace
