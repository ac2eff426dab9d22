/*
 * Turns the drag of a handle into the bend of an object and completes the job when the drag
 * reports 1. _MyAwake connects the handle to _OnBendApplying, and CoroutineAfterPrepareJob adds
 * the bend modifier and sets it to 0 once the base preparation is over. Without a bend object or a
 * fitting tool, _toolBendableObject stays unset, and both the bend setup and the hint are skipped.
 */
#include "game/jobs/surface/bend/job_apply_bend.h"

#include <typeinfo>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "game/frame/my_helper.h"
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobApplyBend::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_bendObject", _bendObject);
    v("_overrideBendAngle", _overrideBendAngle);
    v("_bendAngleFrom", _bendAngleFrom);
    v("_bendAngleTo", _bendAngleTo);
}

// Replaces the base version: the furniture being bent stays visible.
void JobApplyBend::_MyAwake() {
    PfToolBase* tool = Tool();
    // The class must match exactly, so a derived tool is refused too; this is what makes the
    // static_cast below valid. The null test has to come before typeid, which throws on a null
    // pointer.
    if (!_bendObject || !tool || typeid(*tool) != typeid(PfToolBendableObject)) return;
    auto* handle = static_cast<PfToolBendableObject*>(tool);
    _toolBendableObject = Ref<PfToolBendableObject>(handle);
    const Ref<JobApplyBend> self(this);
    handle->OnBendApplying = [self](float percentage) {
        if (self) self->_OnBendApplying(percentage);
    };
}

Sequence JobApplyBend::CoroutineAfterPrepareJob() {
    const Ref<JobApplyBend> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    // The job may be gone after the wait, so self is tested before any member is read.
    if (!self || !_toolBendableObject) co_return;
    DeformoRuntimeBend* bend = _bendObject.get();
    if (!bend) co_return;
    bend->AddModifier();
    bend->SetPercentage(0);
    if (_overrideBendAngle) bend->OverrideBendAngle(_bendAngleFrom, _bendAngleTo);
}

void JobApplyBend::_OnBendApplying(float percentage) {
    DeformoRuntimeBend* bend = _bendObject.get();
    // The handler tells 1 once per drag; a second job on the same handle
    // restarts it, but this job is done.
    if (!bend || _IsJobCompleted()) return;
    // A report means the player is dragging, so the wait for the hint starts over.
    _ResetCallToActionTutorialTime();
    bend->SetPercentage(percentage);
    _InvokeDeformoPercentageChanged(percentage);
    // A report of 0.99 only bends the object, while 1 goes on to complete the job. A value that is
    // not a number also stops here.
    if (!(percentage >= 1.0f)) return;
    const vec3 position = bend->transform().position();
    ShowEffectUnitTaskComplete(position);
    // Reaching the end is the whole task, so the accuracy is always full. It is set before the
    // completion event so that listeners find it in place.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobApplyBend::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolBendableObject* handle = _toolBendableObject.get();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!handle || _IsJobCompleted() || !camera) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // The handle's ends are points in the world, so the camera turns them into screen points for
    // the hint to move between.
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(handle->BendFrom())),
                       vec2(camera->WorldToScreenPoint(handle->BendTo())), 1, true);
}

}  // namespace wb
