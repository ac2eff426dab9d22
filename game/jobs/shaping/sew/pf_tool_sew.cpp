/*
 * Places the sewing tool on the seam's path and passes the progress on. The handler found in
 * _MyAwake supplies the point, direction and progress, and without it the methods do nothing. On
 * input the tool is moved before OnSewed is called, so a listener that reads its position gets the
 * new one.
 */
#include "game/jobs/shaping/sew/pf_tool_sew.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace wb {

void PfToolSew::_MyAwake() {
    auto* handler = dynamic_cast<InputHandlerMoveByPath*>(InputHandler());
    if (!handler) return;
    inputHandlerMoveByPath = Ref<InputHandlerMoveByPath>(handler);
    const Ref<PfToolSew> self(this);
    handler->OnInputMoving = [self] {
        if (self) self->_OnInputMoving();
    };
}

void PfToolSew::_MyStart() {
    if (inputHandlerMoveByPath) _UpdatePosition();
}

PathComponent* PfToolSew::GetSewPath() const {
    const InputHandlerMoveByPath* handler = inputHandlerMoveByPath.get();
    return handler ? handler->Path() : nullptr;
}

void PfToolSew::_FaceBackAlongPath() {
    const InputHandlerMoveByPath* handler = inputHandlerMoveByPath.get();
    if (!handler) return;
    // A path without length has no direction: LookAt keeps the present turn.
    transform().LookAt(transform().position() - handler->GetCurrentDirectionAtPath());
}

void PfToolSew::_UpdatePosition() {
    const InputHandlerMoveByPath* handler = inputHandlerMoveByPath.get();
    if (!handler) return;
    transform().SetPosition(handler->GetCurrentPointAtPath());
    _FaceBackAlongPath();
}

void PfToolSew::_OnInputMoving() {
    _UpdatePosition();
    const InputHandlerMoveByPath* handler = inputHandlerMoveByPath.get();
    // Calls a copy, so a listener that replaces or clears OnSewed does not destroy the function
    // while it runs.
    if (auto listener = OnSewed; listener && handler) listener(handler->GetCurrentTime());
}

Sequence PfToolSew::MoveToInitialPosition() {
    const InputHandlerMoveByPath* handler = inputHandlerMoveByPath.get();
    if (!handler) co_return;
    _FaceBackAlongPath();
    const vec3 target = handler->GetCurrentPointAtPath();
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
        tweens->DoMove(transform(), target, 0.3f);
        // Waits as long as the slide lasts, so a caller awaiting this resumes about when the tool
        // arrives.
        co_await WaitSeconds{0.3f};
    } else {
        transform().SetPosition(target);
    }
}

}  // namespace wb
