/*
 * Shows, hides and switches a job's tool, and passes set-up and tidying on to its input handler.
 * The handler is looked up on the tool's own object when none is assigned, and then kept. A slide
 * runs as a tween whose completion callback turns or deactivates the tool; it may fire after the
 * tool has gone, so it holds a Ref and checks it first.
 */
#include "game/jobs/framework/pf_tool_base.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/frame/managers.h"
#include "game/frame/my_helper.h"

namespace wb {

void PfToolBase::OnCreate() {
    // Returning here also leaves _minScreenSize at its default.
    if (!_FindInputHandler()) return;
    const vec2 screen = MyHelper::ScreenSize(world());
    _minScreenSize = std::min(screen.x, screen.y);
    _MyAwake();
}

InputHandlerBase* PfToolBase::_FindInputHandler() {
    if (!_inputHandler) _inputHandler = Ref<InputHandlerBase>(gameObject().GetComponent<InputHandlerBase>());
    return _inputHandler.get();
}

void PfToolBase::InitializeTool() {
    if (InputHandlerBase* handler = _FindInputHandler()) handler->PrepareInputHandler();
}

void PfToolBase::SetToolUsable(bool bUsable) {
    _isToolUsable = bUsable;
    if (InputHandlerBase* handler = _inputHandler.get()) handler->SetEnabled(bUsable);
}

void PfToolBase::Cleanup() {
    if (InputHandlerBase* handler = _FindInputHandler()) handler->CleanupInputHandler();
}

Sequence PfToolBase::MoveToInitialPosition() {
    co_return;
}

vec2 PfToolBase::GetTouchSimulatedPosition(vec2 mousePosition) const {
    // With the default ratio (-0.1, 0.1) and a shorter side of 1080, a finger at (500, 800) works
    // at (392, 908).
    return mousePosition + _touchSimulatedOffsetRatio * _minScreenSize;
}

void PfToolBase::ShowTool(bool bShow, bool bEffect, float duration) {
    GameObject& object = gameObject();
    if (!bEffect) {
        object.SetActive(bShow);
        _SetToolDirection();
        return;
    }
    World& w = world();
    const Camera* camera = MyHelper::GetCamera(w);
    TweenSystem* tweens = w.GetService<TweenSystem>();
    if (!camera || !tweens) {
        object.SetActive(bShow);
        return;
    }
    Transform& t = transform();
    // The slide in ends at the position the tool has now, so it must be placed before it is shown.
    const vec3 position = t.position();
    // The screen's left at the tool's depth.
    vec3 screen = camera->WorldToScreenPoint(position);
    // The 256 pixels only give a direction: the vector is normalised below, so the slide covers 5
    // world units at whatever depth the tool stands.
    screen.x -= 256.0f;
    const vec3 toLeft = camera->ScreenToWorldPoint(screen) - position;
    const float length = glm::length(toLeft);
    const vec3 left = length > 0 ? toLeft / length : vec3(0.0f);

    const Ref<PfToolBase> self(this);
    if (bShow) {
        object.SetActive(true);
        t.SetPosition(position + 5.0f * left);
        tweens->DoMove(t, position, duration).OnComplete([self] {
            if (self) self->_SetToolDirection();
        });
        return;
    }
    tweens->DoMove(t, position - 5.0f * left, duration).OnComplete([self] {
        if (!self) return;
        // The delayed hide needs only the object, so it holds a Ref to that and not to the tool.
        const Ref<GameObject> target(self->gameObject());
        auto hide = [target] {
            if (target) target->SetActive(false);
        };
        if (Managers* host = Managers::Instance())
            host->InvokeDelayFunction(0.1f, hide);
        else
            self->world().Invoke(Ref<Object>(target.get()), 0.1f, hide);
    });
}

void PfToolBase::_SetToolDirection() {
    if (!_lookAtTargetAtBeginning) return;
    const Camera* camera = MyHelper::GetCamera(world());
    if (!camera) return;
    Transform& t = transform();
    const vec3 position = t.position();
    // Going through the tool's own screen point makes it point straight away from the viewer
    // there, not along the camera's central axis.
    const Ray ray = camera->ScreenPointToRay(vec2(camera->WorldToScreenPoint(position)));
    t.LookAt(position + ray.direction, vec3(0, 1, 0));
}

}  // namespace wb
