// What the presentation layer costs: drawing its shapes (once per distinct
// shape and size), handing a pooled burst out and back, a hint hand's whole
// tap, and the audio service's one-shots.
#include <benchmark/benchmark.h>

#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/shape_raster.h"
#include "tests/game/ui/ui_world.h"

namespace {

using wb::ShapeSpec;
using wb::UiShape;

void BM_RasterizeShape(benchmark::State& state) {
    ShapeSpec spec;
    spec.shape = static_cast<UiShape>(state.range(0));
    spec.width = spec.height = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(wb::RasterizeShape(spec));
    state.SetLabel(std::string(wb::EnumEntries(UiShape{})[static_cast<std::size_t>(state.range(0))].name));
}
BENCHMARK(BM_RasterizeShape)
    ->ArgsProduct({{static_cast<long>(UiShape::RoundedRect), static_cast<long>(UiShape::Ring),
                    static_cast<long>(UiShape::Hand), static_cast<long>(UiShape::Sparkle)},
                   {64, 256}})
    ->Unit(benchmark::kMicrosecond);

// The same, every texel evaluated: what skipping the clear tiles saves.
void BM_RasterizeShapeEveryTexel(benchmark::State& state) {
    ShapeSpec spec;
    spec.shape = static_cast<UiShape>(state.range(0));
    spec.width = spec.height = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(wb::RasterizeShapeEveryTexel(spec));
    state.SetLabel(std::string(wb::EnumEntries(UiShape{})[static_cast<std::size_t>(state.range(0))].name));
}
BENCHMARK(BM_RasterizeShapeEveryTexel)
    ->ArgsProduct({{static_cast<long>(UiShape::Ring), static_cast<long>(UiShape::Hand)}, {256}})
    ->Unit(benchmark::kMicrosecond);

// A burst taken from the pool, shown, stepped until it is back (1.5 s of the
// fixed step): the steady cost of a unit-task effect in play.
void BM_BurstOutAndBack(benchmark::State& state) {
    wb::test::UiWorld world;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto* burst = world.pool->PopupEffectUnitTaskComplete(nullptr);
        burst->ShowEffect();
        frames += world.TickUntil([&] { return world.pool->IsPooled(burst->gameObject()); });
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BurstOutAndBack)->Unit(benchmark::kMillisecond);

// One frame of a world showing a hint hand mid-drag.
void BM_FrameWithHintHand(benchmark::State& state) {
    wb::test::UiWorld world;
    auto* hand = world.pool->PopupUITutorialCallToAction(nullptr);
    hand->TouchAndMove({100, 100}, {1300, 2800}, 1000000, false);
    for (auto _ : state) world.Tick();
}
BENCHMARK(BM_FrameWithHintHand)->Unit(benchmark::kMicrosecond);

void BM_OneShotSound(benchmark::State& state) {
    wb::test::UiWorld world;
    for (auto _ : state) {
        world.sound->PlaySfxButtonClick();
        world.Tick();
    }
}
BENCHMARK(BM_OneShotSound)->Unit(benchmark::kMicrosecond);

}  // namespace
