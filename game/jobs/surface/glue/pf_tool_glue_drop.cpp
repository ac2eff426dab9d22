/*
 * Grows one drop at a time on a fixed target while the finger is held. A press takes a bar and a
 * blob from the pool and sets the blob's size to zero, dragging adds time and scales it up, and a
 * full drop is stored, melts and is reported to the job. Lifting sends back whatever is still
 * unfinished. The three handlers share _elapsed, _touched, _currentGlue and _uiProgressComplete,
 * which a finished drop clears so that the following lift finds nothing to undo.
 */
#include "game/jobs/surface/glue/pf_tool_glue_drop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween_system.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolGlueDrop::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_glueTarget", _glueTarget);
    v("_distanceFromTarget", _distanceFromTarget);
    v("_relativeGlueScale", _relativeGlueScale);
    v("_timeForDropGlue", _timeForDropGlue);
    v("_neededGlueCount", _neededGlueCount);
}

vec3 PfToolGlueDrop::HoverPoint(const vec3& target, const vec3& from, float distance) {
    // For a target at the origin, a tool at (0, 3, 4) and a distance of 0.1, the length is 5, the
    // direction (0, 0.6, 0.8) and the result (0, 0.06, 0.08).
    const vec3 away = from - target;
    const float length = glm::length(away);
    const vec3 direction = length > 1e-6f && std::isfinite(length) ? away / length : vec3(0.0f);
    return target + direction * distance;
}

void PfToolGlueDrop::_MyAwake() {
    // Without a target or an input handler nothing is connected and _wired stays false.
    if (!_glueTarget) return;
    InputHandlerBase* handler = InputHandler();
    if (!handler) return;
    // The handler stores these callbacks, so they hold a Ref to the tool and test it before each
    // call.
    const Ref<PfToolGlueDrop> self(this);
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseDrag = [self] {
        if (self) self->_OnMouseDrag();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    _wired = true;
}

Sequence PfToolGlueDrop::MoveToInitialPosition() {
    const Transform* target = _glueTarget.get();
    if (!target) co_return;
    const vec3 to = HoverPoint(target->position(), transform().position(), _distanceFromTarget);
    if (TweenSystem* tweens = world().GetService<TweenSystem>())
        tweens->DoMove(transform(), to, 0.5f);
    else
        transform().SetPosition(to);
    // As long as the slide takes, so the sequence ends with the tool in place; the wait is the
    // same when the position was set at once.
    co_await WaitSeconds{0.5f};
}

void PfToolGlueDrop::_OnMouseButtonDown() {
    ObjectPoolManager* pool = GameObjectPool();
    if (!pool) return;
    if (PfUIProgressComplete* bar = pool->PopupUIProgressComplete(nullptr)) {
        _uiProgressComplete = Ref<PfUIProgressComplete>(bar);
        const Pointer* pointer = world().GetService<Pointer>();
        bar->SetPosition(pointer ? pointer->position() : vec2(0.0f));
        bar->ShowProgressComplete();
        bar->SetProgressPosition(0);
    }
    Transform* target = _glueTarget.get();
    // The blob goes under the target's parent, or under none if the target has no parent.
    GameObject* parent = target && target->gameObject().parent() ? target->gameObject().parent() : nullptr;
    if (PfGlue* glue = target ? pool->PopupGlue(parent) : nullptr) {
        _currentGlue = Ref<PfGlue>(glue);
        glue->transform().SetPosition(target->position());
        glue->transform().SetLocalScale(vec3(0.0f));
        // Comes after the blob is handed out, because its Initialize switches the collider on.
        glue->SetEnableCollider(false);
    }
    _elapsed = 0;
    _touched = true;
}

void PfToolGlueDrop::_OnMouseDrag() {
    const Pointer* pointer = world().GetService<Pointer>();
    if (PfUIProgressComplete* bar = _uiProgressComplete.get(); bar && pointer)
        bar->SetPosition(pointer->position());
    if (!_touched) return;
    // Time is added only in this handler and only after a press, so it measures how long this one
    // drop has grown.
    _elapsed += world().time().deltaTime;
    const float progress = _timeForDropGlue > 0 ? std::clamp(_elapsed / _timeForDropGlue, 0.0f, 1.0f) : 1.0f;
    PfGlue* glue = _currentGlue.get();
    // Scales from the stored original size, since the current scale was set to zero at the press.
    // With a time of 1 s, 0.25 s gives a quarter of the full size.
    if (glue) glue->transform().SetLocalScale(progress * (glue->OriginalLocalScale() * _relativeGlueScale));
    if (PfUIProgressComplete* bar = _uiProgressComplete.get()) bar->SetProgressPosition(progress);
    if (progress < 1) return;
    if (PfUIProgressComplete* bar = _uiProgressComplete.get()) bar->DestroyProgressComplete(true);
    _uiProgressComplete = {};
    if (glue) {
        _allGlues.emplace_back(glue);
        glue->StartMelting();
    }
    // A finished drop must be let go here, or lifting the finger would return it to the pool as a
    // half-grown one.
    _currentGlue = {};
    // Holding on grows nothing more; the next drop needs a new press.
    _touched = false;
    const auto count = static_cast<std::int32_t>(_allGlues.size());
    // A need of 0 or less is met by the first drop.
    const float completion =
        _neededGlueCount > 0 ? static_cast<float>(count) / static_cast<float>(_neededGlueCount) : 1.0f;
    if (OnGlueDroped) OnGlueDroped(_glueTarget ? &_glueTarget->gameObject() : nullptr, completion, count);
}

void PfToolGlueDrop::_OnMouseButtonUp() {
    _touched = false;
    // Still set only if the drop did not get full.
    if (PfGlue* glue = _currentGlue.get()) {
        if (ObjectPoolManager* pool = GameObjectPool())
            pool->ReturnGlue(Ref<PfGlue>(glue));
        else
            glue->gameObject().SetActive(false);
    }
    _currentGlue = {};
    if (PfUIProgressComplete* bar = _uiProgressComplete.get()) bar->DestroyProgressComplete(false);
    _uiProgressComplete = {};
}

}  // namespace wb
