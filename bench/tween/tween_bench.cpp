// One frame of 10,000 running tweens (moves on 10,000 objects).

#include <benchmark/benchmark.h>

#include "engine/tween/tween_system.h"

namespace {

void BM_RunningTweens(benchmark::State& state) {
    wb::World world;
    auto& tweens = world.AddService<wb::TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        wb::GameObject& o = world.CreateObject("o");
        // Endless yoyo loops keep the moves from completing, so the number of running tweens stays
        // at n.
        tweens.DoMove(o.transform(), {1, 2, 3}, 1.0f).SetLoops(-1, wb::LoopType::Yoyo).SetEase(wb::Ease::InOutSine);
    }
    // Takes the first frame's work out of the timing.
    world.Tick(1.0f / 64);
    // Calls the tween stage alone, without the world's other stages.
    for (auto _ : state) tweens.OnTweenStage(world);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
