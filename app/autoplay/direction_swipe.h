#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Camera;
class InputHandlerMoveByDirection;
class Pointer;

// The bot's swipe for every tool driven by a direction handler (transform,
// repair, slice, sheet, bend, ...). Call Step once a frame while the handler
// should move towards 1, Release when the job is over.
//
// Each frame it takes the handler's screen direction again from its
// markers and keeps the finger on the straight line from the press point
// along it, 20 pixels further each frame. A stroke begins on the handler's
// touch object when it has one, else where the line across the screen is
// longest; it ends before the finger would leave the screen and the next
// frame presses again (the handler keeps its progress between touches). A
// press the handler did not take (it landed on the interface, or off the
// touch object) is lifted and tried again.
class DirectionSwipe {
public:
    static constexpr float kPixelsPerFrame = 20.0f;

    // Queues this frame's pointer events. `usable` is whether the handler's
    // tool takes input now; while it does not, or while the handler has no
    // direction on screen or is at 1, the finger is lifted.
    void Step(const InputHandlerMoveByDirection& handler, bool usable, const Camera& camera,
              Pointer& pointer);
    // Lifts a finger still down and forgets the handler.
    void Release(Pointer& pointer);

    bool fingerDown() const { return _down; }
    vec2 finger() const { return _finger; }
    // Presses so far (each begins a stroke).
    std::int32_t strokes() const { return _strokes; }

private:
    void _Lift(Pointer& pointer);
    bool _Press(const InputHandlerMoveByDirection& handler, const Camera& camera, vec2 direction, vec2 screen,
                Pointer& pointer);

    Ref<const InputHandlerMoveByDirection> _handler;
    bool _down = false;
    vec2 _start{0.0f};
    vec2 _finger{0.0f};
    float _travelled = 0;
    std::int32_t _framesDown = 0;
    std::int32_t _strokes = 0;
};

}  // namespace wb
