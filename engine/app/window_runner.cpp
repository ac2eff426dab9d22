/*
 * Runs the world by the real clock: each pass drains the SDL events into a pointer feed, measures
 * the time since the previous pass and ticks the world by it. The loop has no wait of its own.
 */
#include "engine/app/window_runner.h"

#include <SDL2/SDL.h>

#include "engine/app/sdl_pointer_feed.h"
#include "engine/app/stop_signals.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"

namespace wb {

int WindowRunner::Run(std::optional<int> frames, const std::function<bool()>& stop) {
    RenderDevice* device = _renderer.device();
    if (!device) return 0;
    // A game played by touch: the screen must not dim or sleep while it runs.
    SDL_DisableScreenSaver();
    SdlPointerFeed feed(_pointer);
    auto syncSizes = [&] {
        feed.SetSizes(device->windowSize(), device->drawableSize());
        _pointer.SetScreenSize(glm::vec2(device->drawableSize()));
    };
    // The feed starts with sizes of 1 by 1, so it needs the real ones before the first event.
    syncSizes();

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int ran = 0;
    bool quit = false;
    while (!quit && (!frames || ran < *frames) && !StopSignals::Received()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT && e.window.windowID == device->windowId() &&
                (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESIZED)) {
                // Done between events, so mouse positions queued after the resize are converted
                // with the new size.
                syncSizes();
            }
            feed.Handle(e);
        }
        // A quit ends the run before another tick, and that pass is not counted.
        if (quit) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        _world.Tick(dt);
        ++ran;
        if (stop && stop()) break;
    }
    return ran;
}

}  // namespace wb
