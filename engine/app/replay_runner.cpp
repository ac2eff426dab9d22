/*
 * Drives the world from a recording: each pass takes the next step from the playback, which also
 * feeds the pointer, and ticks the world by it. The windowed runner adds event polling and sleeps
 * so that it does not run ahead of the recorded time.
 */
#include "engine/app/replay_runner.h"

#include <SDL2/SDL.h>

#include "engine/app/stop_signals.h"
#include "engine/core/world.h"
#include "engine/input/pointer_recording.h"
#include "engine/render/renderer.h"

namespace wb {

int RunReplayHeadless(World& world, Pointer& pointer, PointerPlayback& playback,
                      const std::function<void()>& afterFrame) {
    int ran = 0;
    while (!playback.done() && !StopSignals::Received()) {
        // The argument is evaluated first, so the pointer is fed before the world ticks.
        world.Tick(playback.FeedNext(pointer));
        ++ran;
        if (afterFrame) afterFrame();
    }
    return ran;
}

int RunReplayInWindow(World& world, Renderer& renderer, Pointer& pointer, PointerPlayback& playback,
                      const std::function<void()>& afterFrame) {
    if (!renderer.device()) return 0;
    SDL_DisableScreenSaver();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // When each frame is due: the sum of the recorded steps so far.
    const Uint64 start = SDL_GetPerformanceCounter();
    double due = 0;
    int ran = 0;
    while (!playback.done() && !StopSignals::Received()) {
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;
        const float step = playback.FeedNext(pointer);
        due += step;
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        // With steps of 0.25 s the second frame is due at 0.5 s; at 0.4 s it sleeps about 100 ms.
        // Late frames do not wait, so a delay is caught up.
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
        world.Tick(step);
        ++ran;
        if (afterFrame) afterFrame();
    }
    return ran;
}

}  // namespace wb
