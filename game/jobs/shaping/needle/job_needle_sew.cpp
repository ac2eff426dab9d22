/*
 * Runs the sewing job in two phases that share _currentNeedlePoint and the needle tool. While
 * needling, the tool reports a tapped point, the job accepts it if it is the expected one, and a
 * sequence flies the needle there and advances the index. After the last point the job hands the
 * seam path to the tool, which switches to sealing. From then on drag percentages arrive from the
 * tool, are applied to the sew deformers and go back to the tool to move needle and thread, until
 * 1 completes the job.
 */
#include "game/jobs/shaping/needle/job_needle_sew.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "game/frame/define.h"
#include "game/frame/my_helper.h"
#include "game/jobs/shaping/needle/pf_needle_point.h"
#include "game/jobs/shaping/needle/pf_tool_needle_sew.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobNeedleSew::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_runtimeSew", _runtimeSew);
    v("_needlePoints", _needlePoints);
    v("_offsetOfSealingPosition", _offsetOfSealingPosition);
}

// Replaces the base version: the target furniture stays visible.
void JobNeedleSew::_MyAwake() {
    // The tool is stored only after these checks pass, and each early return leaves _toolNeedleSew
    // empty. IsWired() tests exactly that, so the later hooks need no checks of their own for a
    // partly filled job.
    if (_runtimeSew.empty() || _needlePoints.size() < 3) return;
    for (const Ref<DeformoRuntimeSew>& sew : _runtimeSew)
        if (!sew) return;
    for (const Ref<PfNeedlePoint>& point : _needlePoints)
        if (!point) return;
    auto* needle = dynamic_cast<PfToolNeedleSew*>(Tool());
    if (!needle) return;
    _toolNeedleSew = Ref<PfToolNeedleSew>(needle);
    // The callbacks live in the tool, so they hold a Ref and test it: a call that comes after the
    // job is gone does nothing.
    const Ref<JobNeedleSew> self(this);
    needle->OnNeedlePointClicked = [self](PfNeedlePoint* point) {
        if (self) self->_OnNeedlePointClicked(point);
    };
    needle->OnNeedleSealing = [self](float percentage) {
        if (self) self->_OnNeedleSealing(percentage);
    };
}

void JobNeedleSew::_MyStart() {
    JobBase::_MyStart();
    if (!IsWired()) return;
    // Deformers that are missing or disabled at this moment get no modifier.
    for (const Ref<DeformoRuntimeSew>& entry : _runtimeSew)
        if (DeformoRuntimeSew* sew = entry.get(); sew && sew->enabled()) sew->AddModifier();
}

Sequence JobNeedleSew::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
}

Sequence JobNeedleSew::CoroutineAfterPrepareJob() {
    // The job can go away during a co_await, so the Ref is tested after each wait before members
    // are touched again.
    const Ref<JobNeedleSew> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !IsWired()) co_return;
    for (const Ref<PfNeedlePoint>& point : _needlePoints)
        if (point) point->ShowHighlightEffect();
    co_await WaitSeconds{1.0f};
    if (!self) co_return;
    // Starts at 1 so that the first point to tap keeps pulsing while the others go back to rest.
    for (std::size_t i = 1; i < _needlePoints.size(); ++i)
        if (PfNeedlePoint* point = _needlePoints[i].get()) point->StopHighlightEffect();
}

Sequence JobNeedleSew::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobNeedleSew::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

Sequence JobNeedleSew::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobNeedleSew::_ShowAllNeedlePoint(bool bShow) {
    for (const Ref<PfNeedlePoint>& point : _needlePoints)
        if (point) point->gameObject().SetActive(bShow);
}

void JobNeedleSew::_OnNeedlePointClicked(PfNeedlePoint* point) {
    // A negative index would turn into a huge unsigned value, so the sign is tested separately
    // below. With _currentNeedlePoint at 1, a tap on point 0 or 2 is ignored, as is any tap while
    // a flight is being handled.
    const auto index = static_cast<std::size_t>(_currentNeedlePoint);
    if (!point || _handlingClick || _currentNeedlePoint < 0 || index >= _needlePoints.size() ||
        _needlePoints[index].get() != point)
        return;
    StartSequence(_CoroutineHandleNeedlePointClick(Ref<PfNeedlePoint>(point)));
}

Sequence JobNeedleSew::_CoroutineHandleNeedlePointClick(Ref<PfNeedlePoint> point) {
    const Ref<JobNeedleSew> self(this);
    PfToolNeedleSew* needle = _toolNeedleSew.get();
    if (!needle || !point) co_return;
    // Set before the first wait, so a second tap cannot start another sequence. The flag and the
    // tool's usability are both restored at the end.
    _handlingClick = true;
    needle->SetToolUsable(false);
    // Index 0 marks the first flight, on which the tool also starts the thread.
    const float duration = needle->MoveNeedleToNeedlePoint(*point, _currentNeedlePoint <= 0);
    if (duration > 0) co_await WaitSeconds{duration};
    if (!self) co_return;
    _ResetCallToActionTutorialTime();
    if (point) point->StopHighlightEffect();
    // With three points the index goes 0, 1, 2. The tap on point 2 fails the test 2 < 2 and goes
    // on to sealing, leaving the index at 2.
    if (_currentNeedlePoint < static_cast<std::int32_t>(_needlePoints.size()) - 1) {
        ++_currentNeedlePoint;
        if (PfNeedlePoint* next = _needlePoints[static_cast<std::size_t>(_currentNeedlePoint)].get())
            next->ShowHighlightEffect();
    } else if ((needle = _toolNeedleSew.get())) {
        // The tool was looked up again for this branch because it may have gone during the wait.
        ShowEffectUnitTaskComplete(needle->GetNeedleEyePosition());
        const DeformoRuntimeSew* first = _runtimeSew.empty() ? nullptr : _runtimeSew.front().get();
        // Without a seam line the thread stays where it was drawn.
        needle->SetFinishNeedlingTask(first ? first->SewPath() : nullptr, _offsetOfSealingPosition);
        // Hiding the points comes after the hand-over to sealing, when taps have no further use.
        _ShowAllNeedlePoint(false);
    }
    _handlingClick = false;
    if (PfToolNeedleSew* tool = _toolNeedleSew.get()) tool->SetToolUsable(true);
}

void JobNeedleSew::_OnNeedleSealing(float percentage) {
    // Drags can go on after the swipe has reached its end; this keeps completion from being raised
    // twice.
    if (_IsJobCompleted()) return;
    // A percentage that is not finite counts as 0, so it can neither reach the deformers nor
    // complete the job.
    const float p = std::clamp(std::isfinite(percentage) ? percentage : 0.0f, 0.0f, 1.0f);
    for (const Ref<DeformoRuntimeSew>& entry : _runtimeSew)
        if (DeformoRuntimeSew* sew = entry.get(); sew && sew->Sew()) sew->SetPercentage(p);
    PfToolNeedleSew* needle = _toolNeedleSew.get();
    // Moves the needle before the completion effect below reads its eye position, so the effect
    // appears at the end of the swipe.
    if (needle) needle->SetSealingPercentage(p);
    if (p < 1.0f || !needle) return;
    ShowEffectUnitTaskComplete(needle->GetNeedleEyePosition());
    needle->SetToolUsable(false);
    // The accuracy is set before the completion event, so listeners of the event find it in place.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, transform().position(), 0.5f);
}

void JobNeedleSew::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolNeedleSew* needle = _toolNeedleSew.get();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!needle || !camera || _IsJobCompleted()) return;
    // The sealing state is tested first, because after the last tap the index still names the last
    // point although it is hidden.
    const auto index = static_cast<std::size_t>(_currentNeedlePoint);
    const PfNeedlePoint* next =
        !needle->IsNeedleSealing() && _currentNeedlePoint >= 0 && index < _needlePoints.size()
            ? _needlePoints[index].get()
            : nullptr;
    if (!needle->IsNeedleSealing() && !next) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    if (needle->IsNeedleSealing())
        hint->TouchAndMove(vec2(camera->WorldToScreenPoint(needle->DragMoveFrom())),
                           vec2(camera->WorldToScreenPoint(needle->DragMoveTo())), 1, true);
    else
        hint->Touch(vec2(camera->WorldToScreenPoint(next->GetNeedPointPosition())),
                    Define::TimeTutorialTouchTimeMidium, 1, true);
}

}  // namespace wb
