// The split and the lathe bar as scene objects, against their pure geometry.
//
// BM_SceneSplit/<n>: MyShatterTool::Split of a torus object of n triangles
// (mesh filter, convex mesh collider, body, uv mapper) through its middle in
// a world with physics: the geometry, the copy of the object, the meshes on
// filter and collider, and the physics taking over the new convex shapes.
// BM_SceneSplitNoCollider/<n>: the same object without its collider, so no
// shapes to rebuild. BM_SplitPieces/<n>: the geometry alone (ShatterGeometry::SplitPieces).
// BM_WTWoodCut: one accepted chisel cut of the bar with the display mesh rebuilt.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/bounds_uv_mapper.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/geometry/shatter_uv_mapper.h"
#include "game/geometry/wt_wood.h"
#include "tests/game/geometry/chisel_outline.h"

namespace {

using wb::vec2;
using wb::vec3;

const wb::ShatterPlane kPlane = wb::ShatterPlane::FromPointNormal({0.0f, 0.02f, 0.0f}, {0.3f, 1.0f, 0.2f});

std::shared_ptr<wb::Mesh> Torus(int triangles) {
    static std::map<int, std::shared_ptr<wb::Mesh>> cache;
    auto& slot = cache[triangles];
    if (!slot) {
        const int cells = triangles / 2;
        int segments = static_cast<int>(std::sqrt(cells * 2.0));
        while (cells % segments != 0) --segments;
        slot = std::make_shared<wb::Mesh>(wb::MakeTorus(1.0f, 0.3f, segments, cells / segments));
    }
    return slot;
}

wb::GameObject& MakeSplittable(wb::World& world, const std::shared_ptr<wb::Mesh>& mesh, bool collider) {
    wb::GameObject& object = world.CreateObject("Board");
    object.AddComponent<wb::MeshFilter>().SetSharedMesh(mesh);
    if (collider) {
        auto& meshCollider = object.AddComponent<wb::MeshCollider>();
        meshCollider.SetSharedMesh(mesh);
        meshCollider.SetConvex(true);
    }
    object.AddComponent<wb::Rigidbody>().SetMass(10.0f);
    object.AddComponent<wb::ShatterUvMapper>();
    object.AddComponent<wb::MyShatterTool>();
    return object;
}

void SceneSplit(benchmark::State& state, bool collider) {
    wb::World world;
    world.AddService<wb::PhysicsWorld>(world);
    const std::shared_ptr<wb::Mesh> mesh = Torus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        wb::GameObject& object = MakeSplittable(world, mesh, collider);
        world.Tick(1.0f / 64.0f);
        state.ResumeTiming();
        std::vector<wb::GameObject*> pieces = object.GetComponent<wb::MyShatterTool>()->Split({&kPlane, 1});
        state.PauseTiming();
        if (pieces.size() != 2) state.SkipWithError("expected two pieces");
        for (wb::GameObject* piece : pieces) world.Destroy(*piece);
        world.Tick(1.0f / 64.0f);
        state.ResumeTiming();
    }
    const auto triangles = std::to_string(state.range(0));
    state.SetLabel(collider ? "scene split of a " + triangles + "-triangle object with its convex collider"
                            : "scene split of a " + triangles + "-triangle object without a collider");
    // The split must not hold up the frame it happens in.
    if (collider && state.range(0) == 10000) state.counters["target_ms"] = 3;
}
void BM_SceneSplit(benchmark::State& state) {
    SceneSplit(state, true);
}
BENCHMARK(BM_SceneSplit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SceneSplitNoCollider(benchmark::State& state) {
    SceneSplit(state, false);
}
BENCHMARK(BM_SceneSplitNoCollider)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SplitPieces(benchmark::State& state) {
    const std::shared_ptr<wb::Mesh> mesh = Torus(static_cast<int>(state.range(0)));
    const wb::Hull hull = wb::Hull::FromMesh(*mesh, 0);
    const wb::BoundsUvMapper mapper;
    for (auto _ : state) {
        auto pieces = wb::ShatterGeometry::SplitPieces(hull, {&kPlane, 1}, {}, true, &mapper);
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_SplitPieces)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WTWoodCut(benchmark::State& state) {
    wb::World world;
    wb::GameObject& bar = world.CreateObject("Bar");
    wb::WTWood& wood = bar.AddComponent<wb::WTWood>();
    for (auto _ : state) {
        state.PauseTiming();
        wood.ContourWoodReset();
        std::vector<vec2> outline = wb::testing::ChiselOutline({0.0f, -0.8f}, {0.1f, 0.5f});
        state.ResumeTiming();
        if (!wood.CutContour(outline)) state.SkipWithError("the cut was refused");
    }
}
BENCHMARK(BM_WTWoodCut)->Unit(benchmark::kMicrosecond);

}  // namespace
