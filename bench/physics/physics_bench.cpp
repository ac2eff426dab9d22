#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_primitives.h"

namespace wb {
namespace {

// The closest hit of rays from all around onto a sphere mesh of about
// 20,000 triangles (a turned or split piece is of that order), through
// the public query with its sync of the scene.
void BM_RaycastClosestMesh20k(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
    auto mesh = std::make_shared<Mesh>(MakeSphere(1.0f, 142, 71));
    GameObject& piece = world.CreateObject("Piece");
    piece.transform().SetEulerAngles({10, 20, 30});
    piece.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    for (int i = 0; i < 10; ++i)
        world.CreateObject("Prop").AddComponent<BoxCollider>().SetCenter({5.0f + i, 0, 0});

    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const float a = 0.618034f * i * 6.2831853f, b = std::acos(1.0f - 2.0f * (i + 0.5f) / 256);
        const vec3 from = 5.0f * vec3(std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a));
        const vec3 jitter(0.1f * std::sin(i * 1.3f), 0.1f * std::cos(i * 0.7f), 0);
        rays.emplace_back(from, jitter - from);
    }
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += physics.Raycast(rays[i++ & 255], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["triangles"] = static_cast<double>(mesh->TriangleCount());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosestMesh20k);

// One fixed step with 200 dynamic boxes resting on a floor, after they
// have settled. Arg 1 keeps them awake (the cost while they are active),
// arg 0 lets them sleep as they do when left alone.
void BM_Step200RestingBoxes(benchmark::State& state) {
    const bool keepAwake = state.range(0) != 0;
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject& box = world.CreateObject("Box");
        box.transform().SetPosition({(i % 20) * 1.5f - 15.0f, 0.5f, (i / 20) * 1.5f - 7.5f});
        box.AddComponent<BoxCollider>();
        bodies.push_back(&box.AddComponent<Rigidbody>());
    }
    const float dt = 1.0f / 50.0f;
    for (int i = 0; i < 150; ++i) physics.Simulate(dt);
    for (auto _ : state) {
        if (keepAwake)
            for (Rigidbody* b : bodies) b->WakeUp();
        physics.Simulate(dt);
    }
    int sleeping = 0;
    for (Rigidbody* b : bodies) sleeping += b->IsSleeping() ? 1 : 0;
    state.counters["sleeping"] = sleeping;
    state.counters["y0"] = bodies[0]->transform().position().y;
}
BENCHMARK(BM_Step200RestingBoxes)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A frame's query sync with a scene of 300 colliders (200 on bodies) and
// nothing moved: the fixed cost every ray cast pays.
void BM_QuerySync300Colliders(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world.CreateObject("Box");
        o.transform().SetPosition({i * 2.0f, 0, 0});
        o.AddComponent<BoxCollider>();
        if (i < 200) o.AddComponent<Rigidbody>().SetKinematic(true);
    }
    physics.SyncTransforms();
    for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_QuerySync300Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
