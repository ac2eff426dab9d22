// Mesh split against CGAL's clip, the lathe cut plus revolve, and the mesh
// similarity score.
//
// BM_Split/ours/<n>: both pieces of a closed torus of n triangles, cut faces
// filled and texture-mapped, through its middle. BM_Split/cgal/<n>: CGAL's
// clip of the same surface (one side, kept closed); the conversion to a
// Surface_mesh and the copy clip works on are not timed. Before timing, both
// must give the same volume within 1e-5.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>

#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"
#include "engine/split/hull.h"
#include "game/geometry/bounds_uv_mapper.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood_profile.h"
#include "tests/engine/split/cgal_clip.h"

namespace {

using wb::vec2;
using wb::vec3;

const vec3 kPoint(0.0f, 0.02f, 0.0f);
const vec3 kNormal(0.3f, 1.0f, 0.2f);

// Tori of 1,000, 10,000 and 100,000 triangles (2 per grid cell).
const wb::Mesh& Torus(int triangles) {
    static std::map<int, wb::Mesh> cache;
    auto it = cache.find(triangles);
    if (it == cache.end()) {
        const int cells = triangles / 2;
        int segments = static_cast<int>(std::sqrt(cells * 2.0));
        while (cells % segments != 0) --segments;
        it = cache.emplace(triangles, wb::MakeTorus(1.0f, 0.3f, segments, cells / segments)).first;
    }
    return it->second;
}

double ReferenceVolume(const wb::Mesh& mesh) {
    wb::testing::CgalMesh clipped = wb::testing::ToCgalMesh(mesh);
    wb::testing::CgalClip(clipped, kPoint, kNormal);
    return wb::testing::CgalVolume(clipped);
}

bool SameVolume(double a, double b) {
    return std::abs(a - b) <= 1e-5 * std::abs(b);
}

void BM_SplitOurs(benchmark::State& state) {
    const wb::Mesh& mesh = Torus(static_cast<int>(state.range(0)));
    const wb::Hull hull = wb::Hull::FromMesh(mesh);
    const wb::BoundsUvMapper mapper;
    wb::SplitOptions options;
    options.uvMapper = &mapper;
    {
        const wb::SplitResult r = hull.Split(kPoint, kNormal, options);
        const double b = wb::SignedVolume(r.b.GetMeshRef());
        if (!SameVolume(b, ReferenceVolume(mesh)) ||
            !SameVolume(b + wb::SignedVolume(r.a.GetMeshRef()), wb::SignedVolume(mesh))) {
            state.SkipWithError("volumes differ from CGAL's");
            return;
        }
        state.counters["volumeB"] = b;
    }
    for (auto _ : state) {
        wb::SplitResult r = hull.Split(kPoint, kNormal, options);
        benchmark::DoNotOptimize(r);
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}

void BM_SplitCgal(benchmark::State& state) {
    const wb::Mesh& mesh = Torus(static_cast<int>(state.range(0)));
    const wb::testing::CgalMesh source = wb::testing::ToCgalMesh(mesh);
    {
        const wb::SplitResult r = wb::Hull::FromMesh(mesh).Split(kPoint, kNormal);
        const double volume = ReferenceVolume(mesh);
        if (!SameVolume(volume, wb::SignedVolume(r.b.GetMeshRef()))) {
            state.SkipWithError("volumes differ from ours");
            return;
        }
        state.counters["volumeB"] = volume;
    }
    for (auto _ : state) {
        state.PauseTiming();
        wb::testing::CgalMesh work = source;
        state.ResumeTiming();
        const bool ok = wb::testing::CgalClip(work, kPoint, kNormal);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}

BENCHMARK(BM_SplitOurs)
    ->Name("BM_Split/ours")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitCgal)
    ->Name("BM_Split/cgal")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// One chisel stroke on the standard bar: the first worked cut, then the
// revolved, texture-mapped display mesh.
void BM_LatheCutAndRevolve(benchmark::State& state) {
    wb::WTWoodProfile bar;
    wb::Mesh mesh;
    std::vector<vec2> outline;
    for (auto _ : state) {
        bar.ContourWoodReset();
        outline = {{-0.1f, -0.8f}, {-0.1f, -0.3f}, {0.1f, -0.3f}, {0.1f, -0.8f}};
        const bool cut = bar.CutContour(outline, vec3(0.0f));
        bar.BuildMesh(mesh);
        benchmark::DoNotOptimize(cut);
        benchmark::DoNotOptimize(mesh.VertexCount());
    }
    if (mesh.VertexCount() != 218) state.SkipWithError("the cut did not give the 218-vertex bar");
}
BENCHMARK(BM_LatheCutAndRevolve)->Unit(benchmark::kMicrosecond);

// The woodturning score of the notched bar (218 vertices) against the fresh one.
void BM_MeshSimilarity(benchmark::State& state) {
    wb::WTWoodProfile bar;
    bar.ContourWoodReset();
    wb::Mesh fresh, notched;
    bar.BuildMesh(fresh);
    std::vector<vec2> outline{{-0.1f, -0.8f}, {-0.1f, -0.3f}, {0.1f, -0.3f}, {0.1f, -0.8f}};
    bar.CutContour(outline, vec3(0.0f));
    bar.BuildMesh(notched);
    std::mt19937 rng(1);
    const wb::UtilMesh::RangeSource random = [&rng](float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(rng);
    };
    for (auto _ : state) {
        const float s = wb::UtilMesh::CalculateMeshSimilarity(fresh, wb::UtilMesh::BaseAxis::AxisY, notched,
                                                              wb::UtilMesh::BaseAxis::AxisX, random);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_MeshSimilarity)->Unit(benchmark::kMicrosecond);

}  // namespace
