/*
 * Forwards a direction swipe's progress to the listening job and keeps a pooled progress bar in
 * step with it. Creation hooks the handler's move, press and release callbacks: a press shows the
 * bar, movement updates it and a release hides it. At progress 1 the tool lets go of the bar, and
 * the next press takes another. A bar still held at clean-up or destruction goes back to the pool.
 */
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"

#include "engine/camera/orbit_rig.h"
#include "game/frame/define.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolTransformByDrag::_MyAwake() {
    auto* handler = dynamic_cast<InputHandlerMoveByDirection*>(InputHandler());
    if (!handler) return;
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(handler);
    const Ref<PfToolTransformByDrag> self(this);
    handler->OnInputMoving = [self](float val) {
        if (self) self->_OnInputMoving(val);
    };
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    _TakeWidget();
}

void PfToolTransformByDrag::_TakeWidget() {
    // One bar at a time: taking a second while one is held would lose the reference needed to give
    // the first back.
    if (_uiProgressComplete) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUIProgressComplete* widget = pool ? pool->PopupUIProgressComplete(nullptr) : nullptr;
    if (!widget) return;
    _uiProgressComplete = Ref<PfUIProgressComplete>(widget);
    widget->HideProgressComplete(0);
}

TouchObjectForDrag* PfToolTransformByDrag::GetTouchObjectForDrag() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->touchObjectForDrag() : nullptr;
}

vec3 PfToolTransformByDrag::GetDragDirectionFrom() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosFrom() : vec3(0.0f);
}

vec3 PfToolTransformByDrag::GetDragDirectionTo() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosTo() : vec3(0.0f);
}

Sequence PfToolTransformByDrag::MoveToInitialPosition() {
    const vec3 from = GetDragDirectionFrom();
    const vec3 to = GetDragDirectionTo();
    const vec3 along = to - from;
    // Markers that nearly coincide give no direction to face, so the tool stays where it is.
    // Markers at (0, 0, 0) and (2, 0, 0) put it at (1, 0, 0), facing +x.
    if (!_inputHandlerMoveByDirection || glm::length(along) < 1e-4f) co_return;
    transform().SetPositionAndRotation(0.5f * (from + to), LookRotation(along, vec3(0, 1, 0)));
}

void PfToolTransformByDrag::_OnMouseButtonDown() {
    _TakeWidget();
    if (PfUIProgressComplete* widget = _uiProgressComplete.get()) {
        widget->ShowProgressComplete();
        if (const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get())
            widget->SetProgressPosition(handler->TimeAtPath());
    }
}

void PfToolTransformByDrag::_OnMouseButtonUp() {
    if (PfUIProgressComplete* widget = _uiProgressComplete.get())
        widget->HideProgressComplete(Define::TimeProgressCompleteFadeout);
}

void PfToolTransformByDrag::_OnInputMoving(float val) {
    if (PfUIProgressComplete* widget = _uiProgressComplete.get()) {
        widget->SetProgressPosition(val);
        if (val >= 1.0f) {
            widget->HideProgressComplete(Define::TimeProgressCompleteFadeout);
            widget->DestroyProgressComplete(true);
            // With the reference dropped, _GiveWidgetBack does not return this bar as well, and
            // _TakeWidget is free to fetch a new one.
            _uiProgressComplete.reset();
        }
    }
    // The listener runs through a copy, so it may replace or clear OnTransformProgress during the
    // call.
    if (auto listener = OnTransformProgress) listener(val);
}

void PfToolTransformByDrag::Cleanup() {
    PfToolBase::Cleanup();
    _GiveWidgetBack();
}

void PfToolTransformByDrag::OnDestroy() {
    _GiveWidgetBack();
}

void PfToolTransformByDrag::_GiveWidgetBack() {
    if (PfUIProgressComplete* widget = _uiProgressComplete.get())
        ReturnToGamePool(PrefabKind::PfUIProgressComplete, *widget);
    // Clearing the reference makes a second call do nothing, as when Cleanup is followed by
    // OnDestroy.
    _uiProgressComplete.reset();
}

}  // namespace wb
