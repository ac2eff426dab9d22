/*
 * Queues pointer events and turns them into one frame's pressed, held and released state. A
 * playing script feeds the queue before it is read, so its events can count in the same frame.
 */
#include "engine/input/pointer.h"

#include <algorithm>

namespace wb {

void Pointer::_Push(Event::Kind kind, vec2 position) {
    _queue.push_back({kind, position});
    // The cast relies on Press, Move and Release having the same values in both enums.
    if (_observer) _observer->OnPointerChange(static_cast<PointerObserver::Kind>(kind), position);
}

void Pointer::Reset() {
    if (_observer) _observer->OnPointerChange(PointerObserver::Kind::Reset, vec2(0.0f));
    _queue.clear();
    _script.reset();
    // Position and screen size survive a reset.
    _pressed = _held = _released = false;
}

void Pointer::SetScreenSize(vec2 size) {
    _screenSize = glm::max(size, vec2(1.0f));
    if (_observer) _observer->OnPointerChange(PointerObserver::Kind::ScreenSize, _screenSize);
}

void Pointer::OnInputStage(World& world) {
    AdvanceFrame(world.time().unscaledDeltaTime);
}

void Pointer::AdvanceFrame(float unscaledDelta) {
    if (_script) {
        _script->Feed(*this);
        if (_script->done()) _script.reset();
    }
    if (_observer) _observer->OnPointerFrame(unscaledDelta);

    _pressed = false;
    _released = false;
    bool edgeTaken = false;
    while (!_queue.empty()) {
        const Event e = _queue.front();
        // Judged against _held as it stands now, so an event's meaning depends on those applied
        // before it.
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
