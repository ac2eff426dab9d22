// What the hand-over costs: an ad event raised on the network's thread and
// run on the main thread by the dispatcher, in one settled frame.
#include <benchmark/benchmark.h>

#include "engine/ads/ad_objects.h"
#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/game_object.h"

namespace {

void BM_LoadEventToMainThread(benchmark::State& state) {
    wb::World world;
    wb::SimulatedAdOptions options;
    options.loadLatency = 0;
    auto network = std::make_shared<wb::SimulatedAdNetwork>(options);
    world.AddService<wb::Ads>(network);
    auto& dispatcher = world.CreateObject("Managers").AddComponent<wb::MainThreadDispatcher>();
    wb::InterstitialAd ad(network, "i");
    int loaded = 0;
    ad.SetOnLoaded(dispatcher.Bind([&] { ++loaded; }));
    for (auto _ : state) {
        ad.LoadAd();
        world.Tick(1.0f / 64);
    }
    if (loaded != static_cast<int>(state.iterations())) state.SkipWithError("an event went missing");
}
BENCHMARK(BM_LoadEventToMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace
