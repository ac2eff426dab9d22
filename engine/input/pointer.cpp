#include "engine/input/pointer.h"

#include <algorithm>

namespace wb {

void Pointer::Reset() {
    _queue.clear();
    _script.reset();
    _pressed = _held = _released = false;
}

void Pointer::SetScreenSize(vec2 size) {
    _screenSize = glm::max(size, vec2(1.0f));
}

void Pointer::OnInputStage(World&) {
    AdvanceFrame();
}

void Pointer::AdvanceFrame() {
    if (_script) {
        _script->Feed(*this);
        if (_script->done()) _script.reset();
    }

    _pressed = false;
    _released = false;
    bool edgeTaken = false;
    while (!_queue.empty()) {
        const Event e = _queue.front();
        const bool isEdge = (e.kind == Event::Press && !_held) || (e.kind == Event::Release && _held);
        if (isEdge && edgeTaken) break;  // the next frame takes it
        _queue.pop_front();
        _position = e.position;
        if (!isEdge) continue;
        edgeTaken = true;
        if (e.kind == Event::Press) {
            _pressed = true;
            _held = true;
        } else {
            _released = true;
            _held = false;
        }
    }
}

}  // namespace wb
