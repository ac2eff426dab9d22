/*
 * Wires one exact handler type to OnBendApplying and reads that handler's two end points for
 * callers. Nothing passes, and both points read as zero, until _MyAwake has found such a handler.
 */
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"

#include <typeinfo>

#include "game/jobs/framework/input_handler_move_by_direction.h"

namespace wb {

void PfToolBendableObject::_MyAwake() {
    InputHandlerBase* handler = _inputHandler.get();
    // The exact type is compared, so a class derived from InputHandlerMoveByDirection is turned
    // down too.
    if (!handler || typeid(*handler) != typeid(InputHandlerMoveByDirection)) return;
    auto* direction = static_cast<InputHandlerMoveByDirection*>(handler);
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(direction);
    // The callback may outlive the tool, so it tests this reference before each call.
    const Ref<PfToolBendableObject> self(this);
    direction->OnInputMoving = [self](float val) {
        if (self) self->_OnInputMoving(val);
    };
}

vec3 PfToolBendableObject::BendFrom() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosFrom() : vec3(0.0f);
}

vec3 PfToolBendableObject::BendTo() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosTo() : vec3(0.0f);
}

void PfToolBendableObject::_OnInputMoving(float val) {
    if (OnBendApplying) OnBendApplying(val);
}

}  // namespace wb
