// What sound costs: synthesizing the game's clips once, and one frame of
// the loopback mix with many voices playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/synth.h"

namespace {

void BM_SynthesizeEveryGameSound(benchmark::State& state) {
    const auto recipes = wb::BuiltInRecipes();
    for (auto _ : state) {
        for (const auto& r : recipes) benchmark::DoNotOptimize(wb::Synthesize(r.name, r.recipe));
    }
    state.SetLabel("synthesizing every game sound, on the clip bank's own thread at start");
}
BENCHMARK(BM_SynthesizeEveryGameSound)->Unit(benchmark::kMillisecond);

// One 1/64 s frame: positions synced for every voice, then 750 frames mixed.
void BM_LoopbackFrame(benchmark::State& state) {
    wb::World world;
    world.AddService<wb::AudioSystem>(
        world, wb::AudioSystemOptions{wb::AudioOutputKind::Loopback, wb::LoopbackFormat{48000, 2}, false});
    wb::ClipBank bank;
    const auto paths = bank.Paths();
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = world.CreateObject("Voice");
        o.transform().SetPosition({std::sin(i * 1.0f) * 10, 0, std::cos(i * 1.0f) * 10});
        auto& s = o.AddComponent<wb::AudioSource>();
        s.SetClip(bank.Get(paths[i % paths.size()]));
        s.SetLoop(true);
        s.SetSpatialBlend(1);
        s.SetMinDistance(7);
        s.Play();
    }
    for (auto _ : state) world.Tick(1.0f / 64);
}
BENCHMARK(BM_LoopbackFrame)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
