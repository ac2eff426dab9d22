/*
 * Turns pointer positions into movement by remembering the last one: a press stores it, each drag
 * reports the difference and moves it on, and the release reports what is left.
 */
#include "game/jobs/framework/input_handler_drag_offset.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {

vec3 InputHandlerDragOffset::_Pointer() const {
    const Pointer* pointer = world().GetService<Pointer>();
    return pointer ? vec3(pointer->position(), 0) : vec3(0.0f);
}

void InputHandlerDragOffset::_OnMouseButtonDown() {
    InputHandlerBase::_OnMouseButtonDown();
    _dragPrevious = _Pointer();
    if (auto listener = OnDragStart) listener(_dragPrevious);
}

void InputHandlerDragOffset::_OnMouseDrag() {
    InputHandlerBase::_OnMouseDrag();
    const vec3 pointer = _Pointer();
    const vec3 moved = pointer - _dragPrevious;
    // Moved on before the listener runs, so no movement is reported twice. Pressing at x 100,
    // dragging to 110 and lifting at 115 reports 10, then a last 5.
    _dragPrevious = pointer;
    if (auto listener = OnDrag) listener(moved);
}

void InputHandlerDragOffset::_OnMouseButtonUp() {
    InputHandlerBase::_OnMouseButtonUp();
    const vec3 pointer = _Pointer();
    const vec3 moved = pointer - _dragPrevious;
    if (auto listener = OnDragFinish) listener(moved, pointer);
}

}  // namespace wb
