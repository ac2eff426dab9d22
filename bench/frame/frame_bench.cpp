// Object pool hand-out against fresh instantiation, and event broadcasts.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/frame/frame_components.h"
#include "game/frame/messenger.h"
#include "game/frame/object_pool.h"
#include "game/frame/object_pool_manager.h"
#include "game/frame/prefab_creator.h"

namespace {

using namespace wb;

// The pool hooks are empty, so the benchmarks time the pool and the instantiation rather than an
// effect's own work.
class BenchEffect final : public Component, public IObjectPool {
    WB_COMPONENT(BenchEffect)
    float duration = 4;
    void Fields(FieldVisitor& v) override { v("duration", duration); }
    void ObjectPopuped() override {}
    void ObjectReturned() override {}
    bool IsObjectUsing() override { return false; }
    void _Cleanup() {}
};

// A content folder with an effect of a few parts, removed at the end.
struct EffectContent {
    std::filesystem::path root;
    EffectContent() {
        std::random_device rd;
        // The random number keeps runs going on at the same time from sharing a folder, which the
        // first to finish would delete.
        root = std::filesystem::temp_directory_path() / ("wb-frame-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(root / "Prefabs/Effect");
        std::string children;
        // Eight children, Spark0 to Spark7, with a comma before all but the first. With the root's
        // own, an instance has nine BenchEffect components.
        for (int i = 0; i < 8; ++i)
            children += std::string(i ? "," : "") + R"({"name": "Spark)" + std::to_string(i) +
                        R"(", "position": [0, 0.1, 0], "components": [{"type": "BenchEffect"}]})";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a library reads it. The folders must exist by now, as a stream does
        // not create them.
        std::ofstream(root / "Prefabs/Effect/PfEffectHammerHit.json")
            << R"({"name": "Hit", "components": [{"type": "BenchEffect"}], "children": [)" << children
            << "]}";
    }
    ~EffectContent() {
        std::error_code ec;
        // The error_code overload reports failure without throwing a filesystem error, which would
        // end the program if it left a destructor.
        std::filesystem::remove_all(root, ec);
    }
};

// Member order matters: the files are written before the world and its library are made, and
// deleted only after the world is gone.
struct PoolWorld {
    EffectContent content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.root);
    ObjectPoolManager* pool = nullptr;
    GameObject* parent = nullptr;
    PoolWorld() {
        RegisterFrameComponents(world.components());
        // The template names this type as a string, so it is registered before a benchmark first
        // asks for the template.
        world.components().Add<BenchEffect>();
        GameObject& host = world.CreateObject("Host");
        world.KeepAcrossScenes(host);
        pool = &host.AddComponent<ObjectPoolManager>();
        parent = &world.CreateObject("Job");
    }
};

// Taking an effect from a warm pool and giving it back, then a frame.
void BM_PoolHandOutAndReturn(benchmark::State& state) {
    PoolWorld w;
    // One round trip before timing warms the pool, so the first load and instantiation are not
    // counted.
    w.pool->ReturnEffectHammerHit<BenchEffect>(w.pool->PopupEffectHammerHit<BenchEffect>(w.parent));
    for (auto _ : state) {
        BenchEffect* effect = w.pool->PopupEffectHammerHit<BenchEffect>(w.parent);
        benchmark::DoNotOptimize(effect);
        w.pool->ReturnEffectHammerHit<BenchEffect>(effect);
        w.world.Tick(1.0f / 64);
    }
}
BENCHMARK(BM_PoolHandOutAndReturn);

// What the pool saves: a new instance of the same template each time,
// destroyed at the end of its frame.
void BM_InstantiateWithoutPool(benchmark::State& state) {
    PoolWorld w;
    const GameObject* prefab = w.library.Load("Prefabs/Effect/PfEffectHammerHit");
    for (auto _ : state) {
        BenchEffect* effect = PrefabCreator::CreatePrefab<BenchEffect>(prefab, w.parent);
        benchmark::DoNotOptimize(effect);
        // Destroying and the frame after it are timed here on purpose: the pooled benchmark also
        // pays for a frame, so the two results compare directly.
        w.world.Destroy(effect->gameObject());
        w.world.Tick(1.0f / 64);
    }
}
BENCHMARK(BM_InstantiateWithoutPool);

struct Listeners {
    int hits = 0;
    void Hit() { ++hits; }
};

// One broadcast to N listeners (snapshot included).
void BM_MessengerBroadcast(benchmark::State& state) {
    const std::string event = "bench.broadcast";
    // Sized once and not grown afterwards, since the listeners are tied to these elements and
    // growth would move them.
    std::vector<Listeners> targets(static_cast<std::size_t>(state.range(0)));
    for (auto& t : targets) Messenger<>::AddListener(event, Listener<void()>(t, &Listeners::Hit));
    for (auto _ : state) Messenger<>::Broadcast(event);
    // Messenger is used through static calls, so its listeners outlast this function. The library
    // may call it several times, and listeners left behind would refer to a destroyed vector. A
    // newly built Listener with the same target and method names the one to remove.
    for (auto& t : targets) Messenger<>::RemoveListener(event, Listener<void()>(t, &Listeners::Hit));
    // An item is one listener called: 1,000 broadcasts to 16 listeners count as 16,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessengerBroadcast)->Arg(1)->Arg(16);

}  // namespace
