#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace wb {

class Pointer;

// A scripted gesture for tests and bots, one list of pointer events per
// frame. Build it with the chain below, then either hand it to
// Pointer::Play or call Feed once per frame before World::Tick. Either way
// the events take the same path as real input.
//
//   PointerScript().PressAt({100, 200}).DragTo({400, 200}, 10).Hold(5).Release();
class PointerScript {
public:
    // One frame: press at the position.
    PointerScript& PressAt(vec2 position);
    // Moves from the last scripted position to `position` in `frames` equal
    // steps, one per frame, the last landing on it (at least one frame).
    PointerScript& DragTo(vec2 position, int frames);
    // `frames` frames without events (the pointer stays where it is).
    PointerScript& Hold(int frames);
    // One frame: release at the last scripted position.
    PointerScript& Release();
    // One frame: release at the position.
    PointerScript& ReleaseAt(vec2 position);
    // Held for `holdFrames` frames (the press frame counts), then released.
    PointerScript& Tap(vec2 position, int holdFrames = 1);

    // Pushes the next frame's events; false once the script is done.
    bool Feed(Pointer& pointer);
    bool done() const { return _next >= _frames.size(); }
    std::size_t frameCount() const { return _frames.size(); }
    std::size_t framesLeft() const { return _frames.size() - _next; }

private:
    struct Step {
        enum Kind { Press, Move, Release } kind;
        vec2 position;
    };
    using Frame = std::vector<Step>;

    std::vector<Frame> _frames;
    std::size_t _next = 0;
    vec2 _last{0.0f};
};

}  // namespace wb
