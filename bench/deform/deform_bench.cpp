// The modifier stack on a 10,000-vertex mesh: one frame of a bend, a bulge
// and a noise (normals and bounds included), and the parts of it.
// Build in Release to measure.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "engine/deform/deform_workers.h"
#include "engine/deform/deformable.h"
#include "engine/deform/noise_modifier.h"
#include "engine/render/mesh_primitives.h"

namespace {

// 100 x 100 vertices, 19,602 triangles: a board 1 wide and 2 long.
std::shared_ptr<wb::Mesh> Board() {
    return std::make_shared<wb::Mesh>(wb::MakePlane(1.0f, 2.0f, 99));
}

struct Stack {
    wb::World world;
    wb::Deformable* deformable = nullptr;
    wb::BendModifier* bend = nullptr;
    wb::BulgeModifier* bulge = nullptr;
    wb::NoiseModifier* noise = nullptr;

    explicit Stack(bool fractal) {
        // As the game runs it: large meshes shared between the world's threads.
        world.AddService<wb::DeformWorkers>();
        wb::GameObject& o = world.CreateObject("board");
        deformable = &o.AddComponent<wb::Deformable>();
        deformable->SetSourceMesh(Board());
        bend = &o.AddComponent<wb::BendModifier>();
        bend->SetAngle(60.0f);
        bulge = &o.AddComponent<wb::BulgeModifier>();
        bulge->SetAmount({0.05f, 0.1f, 0.05f});
        bulge->SetFalloff({0.6f, 0.6f, 0.6f});
        bulge->SetOffset({0.0f, -0.2f, 0.3f});
        noise = &o.AddComponent<wb::NoiseModifier>();
        noise->SetScale(0.15f);
        noise->SetStrength({0.01f, 0.02f, 0.01f});
        noise->SetFractal(fractal);
        world.Tick(1.0f / 64);
    }
};

// One frame in which the bend moved (a repair in progress): the whole stack
// runs, then normals and bounds. The noise, whose own settings stayed, adds
// the pattern it kept.
void BM_DeformFrame(benchmark::State& state) {
    Stack s(state.range(0) != 0);
    float angle = 60.0f;
    for (auto _ : state) {
        angle = angle >= 90.0f ? 0.0f : angle + 0.5f;
        s.bend->SetAngle(angle);
        s.world.Tick(1.0f / 64);
        benchmark::DoNotOptimize(s.deformable->deformedMesh()->Vertices().data());
    }
    if (s.deformable->evaluationCount() < static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("the stack did not run every frame");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DeformFrame)->ArgName("fractal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst frame: every modifier changed, the noise pattern taken afresh.
void BM_DeformFrameAllChanged(benchmark::State& state) {
    Stack s(state.range(0) != 0);
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 0.01f;
        s.bend->SetAngle(90.0f * t);
        s.bulge->SetAmount({0.05f, 0.1f * t, 0.05f});
        s.noise->SetPhase(t);
        s.world.Tick(1.0f / 64);
        benchmark::DoNotOptimize(s.deformable->deformedMesh()->Vertices().data());
    }
    if (s.deformable->evaluationCount() < static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("the stack did not run every frame");
    state.SetItemsProcessed(state.iterations() * 10000);
    // The frame a phone core (three to four times slower) must fit in a
    // small share of 16.7 ms.
    state.counters["target_us"] = 500;
    state.SetLabel(state.range(0) != 0 ? "deform frame, 10,000 vertices, all changed, fractal noise"
                                       : "deform frame, 10,000 vertices, bend + bulge + noise all changed");
}
BENCHMARK(BM_DeformFrameAllChanged)->ArgName("fractal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: only the check.
void BM_UnchangedFrame(benchmark::State& state) {
    Stack s(false);
    for (auto _ : state) s.world.Tick(1.0f / 64);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

// The parts: one modifier over the board's vertices (the bulge with its
// centre moved, so its space is not the mesh's), and the normals.
// The modifier counts as changed every time, so nothing it kept is reused.
template <class M>
void RunModifier(benchmark::State& state, M& modifier) {
    const auto board = Board();
    const std::vector<wb::vec3>& base = board->Vertices();
    std::vector<wb::vec3> points = base;
    for (auto _ : state) {
        points = base;
        modifier.MarkChanged();
        modifier.Apply(points, base);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(base.size()));
}

void BM_Bend(benchmark::State& state) {
    wb::BendModifier bend;
    bend.SetAngle(60.0f);
    RunModifier(state, bend);
    state.SetLabel("bend alone, 10,000 vertices, one thread");
}
BENCHMARK(BM_Bend)->Unit(benchmark::kMicrosecond);

void BM_Bulge(benchmark::State& state) {
    wb::BulgeModifier bulge;
    bulge.SetAmount({0.05f, 0.1f, 0.05f});
    bulge.SetFalloff({0.6f, 0.6f, 0.6f});
    bulge.SetOffset({0.0f, -0.2f, 0.3f});
    RunModifier(state, bulge);
}
BENCHMARK(BM_Bulge)->Unit(benchmark::kMicrosecond);

void BM_Noise(benchmark::State& state) {
    wb::NoiseModifier noise;
    noise.SetScale(0.15f);
    noise.SetStrength({0.01f, 0.02f, 0.01f});
    noise.SetFractal(state.range(0) != 0);
    RunModifier(state, noise);
    state.SetLabel(state.range(0) != 0 ? "fractal noise alone, 10,000 vertices, one thread"
                                       : "noise alone, 10,000 vertices, one thread");
}
BENCHMARK(BM_Noise)->ArgName("fractal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Normals(benchmark::State& state) {
    wb::Mesh board = *Board();
    for (auto _ : state) {
        board.RecalculateNormals();
        benchmark::DoNotOptimize(board.Normals().data());
    }
    state.SetLabel("the mesh's own normals, 10,000 vertices, one thread");
}
BENCHMARK(BM_Normals)->Unit(benchmark::kMicrosecond);

}  // namespace
