#pragma once

#include <functional>

namespace wb {

class World;

// Runs the world without a window at a fixed step, so runs repeat exactly.
class HeadlessRunner {
public:
    static constexpr float kFixedStep = 1.0f / 64.0f;  // exact in binary

    explicit HeadlessRunner(World& world) : _world(world) {}

    // Ticks `frames` frames, or until `stop` returns true or SIGINT or
    // SIGTERM arrives (see StopSignals); returns the number of frames run.
    int Run(int frames, const std::function<bool()>& stop = nullptr);

private:
    World& _world;
};

}  // namespace wb
