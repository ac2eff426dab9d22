#pragma once

#include <functional>

namespace wb {

class Pointer;
class PointerPlayback;
class Renderer;
class World;

// Runs the frames of a recording with the steps they were recorded with,
// feeding the pointer from the recording alone: headless as fast as it
// goes, or in the renderer's window at the recorded pace, where the mouse
// only watches and closing the window stops. `afterFrame` is called after
// every frame. Stops early on SIGINT or SIGTERM; returns the frames run.
int RunReplayHeadless(World& world, Pointer& pointer, PointerPlayback& playback,
                      const std::function<void()>& afterFrame = nullptr);
int RunReplayInWindow(World& world, Renderer& renderer, Pointer& pointer, PointerPlayback& playback,
                      const std::function<void()>& afterFrame = nullptr);

}  // namespace wb
