/*
 * Finishes a carving job from the progress its chisel reports. _MyAwake hooks _OnPeeling into the
 * tool, which calls it throughout each cut with the total share taken and the progress of the
 * present cut. Once enough is taken and the cut has ended, the job switches the tool off and
 * reports completion. The coroutine hooks add nothing to the base steps.
 */
#include "game/jobs/shaping/chisel/job_chisel.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "game/frame/my_helper.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobChisel::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_completePercentage", _completePercentage);
}

// Replaces the base version: the target furniture stays visible.
void JobChisel::_MyAwake() {
    auto* chisel = dynamic_cast<PfToolChisel*>(Tool());
    if (!chisel) return;
    _toolChisel = Ref<PfToolChisel>(chisel);
    // The callback is stored in the tool, so it holds a Ref and does nothing once the job has
    // gone.
    const Ref<JobChisel> self(this);
    chisel->OnPeeling = [self](float taken, float cut) {
        if (self) self->_OnPeeling(taken, cut);
    };
}

Sequence JobChisel::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
}
Sequence JobChisel::CoroutineAfterPrepareJob() {
    co_await JobBase::CoroutineAfterPrepareJob();
}
Sequence JobChisel::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}
Sequence JobChisel::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}
Sequence JobChisel::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

// The share already includes the slab being cut, so it alone cannot end the job: with a goal of
// 0.9, taken 0.92 at cut 0.5 goes on, and the same share at cut 1 completes.
void JobChisel::_OnPeeling(float taken, float cut) {
    if (_IsJobCompleted()) return;
    // The share changes only when a new slab is begun, so the exact comparison restarts the hint's
    // timer once a slab and not on every report.
    if (taken != _previousPercentage) _ResetCallToActionTutorialTime();
    _previousPercentage = taken;
    // Slab sizes come from mesh bounds: three of 0.3 may sum a hair under 0.9.
    if (cut < 1.0f || taken + 1e-4f < _completePercentage) return;
    PfToolChisel* chisel = _toolChisel.get();
    if (!chisel) return;
    // Switched off before completion is reported, so the chisel no longer follows input during the
    // 0.5 passed with the event.
    chisel->SetToolUsable(false);
    const vec3 at = chisel->transform().position();
    ShowEffectUnitTaskComplete(at);
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, at, 0.5f);
}

void JobChisel::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolChisel* chisel = _toolChisel.get();
    const InputHandlerMoveByDirection* handler = chisel ? chisel->DirectionHandler() : nullptr;
    const Camera* camera = MyHelper::GetCamera(world());
    if (!handler || !camera || _IsJobCompleted()) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // The hint is drawn on the screen, so both world ends of the cut are projected through the
    // camera first.
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(handler->PosFrom())),
                       vec2(camera->WorldToScreenPoint(handler->PosTo())), 1, true);
}

}  // namespace wb
