#pragma once

#include <functional>
#include <optional>

namespace wb {

class Pointer;
class Renderer;
class World;

// Runs the world in the renderer's window at the pace of the clock (and
// the display's refresh), feeding the pointer from the mouse and touches,
// until the window is closed.
class WindowRunner {
public:
    WindowRunner(World& world, Renderer& renderer, Pointer& pointer)
        : _world(world), _renderer(renderer), _pointer(pointer) {}

    // Returns the number of frames run; stops early after `frames` frames
    // when given, once `stop`, asked after every frame, returns true, or
    // after the frame in progress when SIGINT or SIGTERM arrives.
    int Run(std::optional<int> frames = std::nullopt, const std::function<bool()>& stop = nullptr);

private:
    World& _world;
    Renderer& _renderer;
    Pointer& _pointer;
};

}  // namespace wb
