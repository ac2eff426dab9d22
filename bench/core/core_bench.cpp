// Frame dispatch, template instantiation and sequence resumption.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

using namespace wb;

// The update is one increment, so the time measured is nearly all dispatch. It also serves as the
// host that sequences are started on.
struct Counter final : Component {
    WB_COMPONENT(Counter)
    int ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

// One field each of several kinds, among them a string and an object reference, so that
// instantiating has more than plain numbers to carry over.
struct Settings final : Component {
    WB_COMPONENT(Settings)
    float speed = 1;
    int count = 2;
    vec3 offset{1, 2, 3};
    Ref<GameObject> target;
    std::string label = "part";
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("count", count);
        v("offset", offset);
        v("target", target);
        v("label", label);
    }
};

// Every-frame dispatch over 10,000 components.
void BM_FrameDispatch(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("o").AddComponent<Counter>();
    world.Tick(1.0f / 64);  // first frame runs the start hooks
    for (auto _ : state) world.Tick(1.0f / 64);
    state.SetItemsProcessed(state.iterations() * n);
    // kIsRate divides the value by the measured seconds and kInvert turns the result over, leaving
    // nanoseconds per component. For 1,000 frames of 10,000 components in 0.05 s: 1e7 / 1e9 =
    // 0.01, over 0.05 is 0.2, inverted 5 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Instantiation of a 1,000-object template (a fan-out tree with settings and
// inner references).
void BM_Instantiate(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    auto proto = world.CreatePrototype("root");
    std::vector<GameObject*> nodes{proto.get()};
    while (static_cast<int>(nodes.size()) < n) {
        // Gives every parent four children, filled in order: sizes 1 to 4 pick node 0, sizes 5 to
        // 8 pick node 1.
        GameObject* parent = nodes[(nodes.size() - 1) / 4];
        auto child = world.CreatePrototype("node");
        child->transform().SetLocalPosition({1, 0, 0});
        Settings& s = static_cast<Settings&>(child->AddComponent(std::make_unique<Settings>()));
        s.target = Ref<GameObject>(parent);
        // Ownership moves into the parent, and so in the end to proto; the list keeps plain
        // pointers, which hold only while proto lives.
        nodes.push_back(&parent->AdoptChild(std::move(child)));
    }
    for (auto _ : state) {
        GameObject& copy = world.Instantiate(*proto);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy stays out of the time. Without it, every pass would leave another
        // 1,000 objects in the world and later passes would run in a fuller one.
        state.PauseTiming();
        world.Destroy(copy);
        world.Tick(1.0f / 64);
        state.ResumeTiming();
    }
    state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n / 1e6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Instantiate)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Has no end, so the number of waiting sequences stays the same from frame to frame.
Sequence WaitForever() {
    for (;;) co_await NextFrame{};
}

// Resuming 10,000 sequences that each wait a frame.
void BM_ResumeSequences(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    Counter& host = world.CreateObject("host").AddComponent<Counter>();
    for (int i = 0; i < n; ++i) host.StartSequence(WaitForever());
    for (auto _ : state) world.Tick(1.0f / 64);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * n / 1e9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
