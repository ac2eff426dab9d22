/*
 * Ticks the world in a loop that never waits, checking for a stop signal between frames.
 */
#include "engine/app/headless_runner.h"

#include "engine/app/stop_signals.h"
#include "engine/core/world.h"

namespace wb {

int HeadlessRunner::Run(int frames, const std::function<bool()>& stop) {
    int ran = 0;
    while (ran < frames && !StopSignals::Received()) {
        _world.Tick(kFixedStep);
        ++ran;
        // The frame just run is already counted.
        if (stop && stop()) break;
    }
    return ran;
}

}  // namespace wb
