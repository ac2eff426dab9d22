#include "game/jobs/shaping/chisel/input_handler_carving_tool.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {

vec2 InputHandlerCarvingTool::_Pointer() const {
    const Pointer* pointer = world().GetService<Pointer>();
    return pointer ? pointer->position() : vec2(0.0f);
}

void InputHandlerCarvingTool::_OnMouseButtonDown() {
    InputHandlerBase::_OnMouseButtonDown();
    _initialPosInScreen = vec3(_Pointer(), 0);
    _initialPosInWorld = transform().position();
}

void InputHandlerCarvingTool::_OnMouseDrag() {
    InputHandlerBase::_OnMouseDrag();
    // Screen pixels become world x and y; the screen has no depth to give.
    const vec3 moved = vec3(_Pointer(), 0) - _initialPosInScreen;
    transform().SetPosition(_initialPosInWorld + moved * kUnitsPerPixel);
}

}  // namespace wb
